#pragma once

#include "game/ui/View.h"

// A full-screen cover faded in and out around a change of the airport.
class TransitionView : public View<TransitionView>
{
};
