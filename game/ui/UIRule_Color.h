#pragma once

#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/ui/UIRule.h"

#include <string>

namespace engine
{
class Text;
}

class UIRule_Color : public UIRule
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    // The text takes _Color and reads _Text in upper case.
    void SetColor(engine::Color _Color, const std::string& _Text);

    engine::Handle<engine::Text> m_ColorText;
};
