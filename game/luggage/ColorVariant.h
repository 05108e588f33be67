#pragma once

#include "engine/math/MathTypes.h"

#include <string>

namespace engine
{
class FieldVisitor;
}

// One colour a piece of luggage can have: its name, the body's colour and the rule widget's text colour.
class ColorVariant
{
public:
    void Visit(engine::FieldVisitor& _Visitor);

    std::string m_ColorName;
    engine::Color m_Color{1.f, 1.f, 1.f, 1.f};
    engine::Color m_UIColor{1.f, 1.f, 1.f, 1.f};
};
