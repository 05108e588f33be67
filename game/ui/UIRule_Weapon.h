#pragma once

#include "game/ui/UIRule.h"

// A fixed picture or text: nothing to fill.
class UIRule_Weapon : public UIRule
{
};
