/*
 * A rule widget that takes its weight as an integer and holds a handle to one text component.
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

class UIRule_Weight : public UIRule
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void SetWeight(int _Weight);

    engine::Handle<engine::Text> m_WeightText;
};
