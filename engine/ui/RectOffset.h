#pragma once

#include "engine/content/FieldVisitor.h"

namespace engine
{

// Space kept free inside each edge of a rectangle, in canvas units.
struct RectOffset
{
    float m_Left = 0.f;
    float m_Right = 0.f;
    float m_Top = 0.f;
    float m_Bottom = 0.f;

    void Visit(FieldVisitor& _Visitor)
    {
        _Visitor.Field("m_Left", m_Left);
        _Visitor.Field("m_Right", m_Right);
        _Visitor.Field("m_Top", m_Top);
        _Visitor.Field("m_Bottom", m_Bottom);
    }
};

} // namespace engine
