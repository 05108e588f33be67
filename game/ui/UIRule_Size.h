/*
 * Declares the widget for a size rule, whose one text receives the number given to SetSize.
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

class UIRule_Size : public UIRule
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void SetSize(int _Size);

    engine::Handle<engine::Text> m_SizeText;
};
