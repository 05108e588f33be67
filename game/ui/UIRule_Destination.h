/*
 * Declares the widget for a destination rule: SetDestination fills the one text it refers to, and
 * Visit exposes that link as a field.
 */
#pragma once

#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/ui/UIRule.h"

#include <string>

namespace engine
{
class Text;
}

class UIRule_Destination : public UIRule
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    // The text reads _Destination in upper case.
    void SetDestination(const std::string& _Destination);

    engine::Handle<engine::Text> m_DestinationText;
};
