#pragma once

#include "engine/core/Handle.h"
#include "game/ui/View.h"

#include <string>

namespace engine
{
class Text;
}

// The bar at the top of the screen: gold and passengers still to deal with.
class TopView : public View<TopView>
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void SetGold(int _Gold);
    void SetPNJCount(const std::string& _Count);

    engine::Handle<engine::Text> m_Gold;
    engine::Handle<engine::Text> m_PNJCount;
};
