#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"

// Base of the widgets that show one rule of the day; each kind fills its own widget class.
class UIRule : public engine::Component
{
};
