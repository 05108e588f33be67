#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine
{

// Children top to bottom.
class VerticalLayout : public LayoutGroup
{
public:
    VerticalLayout() : LayoutGroup(Axis::VERTICAL) {}
};

} // namespace engine
