#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine
{

// Children left to right.
class HorizontalLayout : public LayoutGroup
{
public:
    HorizontalLayout() : LayoutGroup(Axis::HORIZONTAL) {}
};

} // namespace engine
