/*
 * Turns a shape index into an entry of the authored list, from which the name, picture and
 * carrying pose are read. GetShape is the single gate to that list: the other methods go through
 * it, and with no entry selected they return an empty name or leave their target untouched.
 */
#include "game/luggage/LuggageShape.h"

#include "game/ui/UIRule_Shape.h"

void LuggageShape::Visit(engine::FieldVisitor& _Visitor)
{
    LuggageIndexChara::Visit(_Visitor);
    _Visitor.Field("m_Shapes", m_Shapes);
}

bool LuggageShape::Validate(std::string& _Error) const
{
    if (m_SaveKey != c_SaveKey)
        _Error = "m_SaveKey of LuggageShape must be \"" + c_SaveKey +
                 "\" (the avatar and the scanner find it by that key)";
    else if (m_Shapes.size() < 2)
        _Error = "m_Shapes of LuggageShape needs at least two shapes (a passing draw must avoid one)";
    // Stops at the first error, so the message names the lowest faulty entry and an earlier error
    // is kept.
    for (std::size_t i = 0; i < m_Shapes.size() && _Error.empty(); ++i)
        if (!m_Shapes[i].m_Model)
            _Error = "m_Shapes/" + std::to_string(i) +
                     "/m_Model is missing: every piece of luggage takes its model from its shape";
    return _Error.empty();
}

std::shared_ptr<LuggageChara> LuggageShape::Clone() const
{
    return std::make_shared<LuggageShape>(*this);
}

std::string LuggageShape::GetStringValue() const
{
    const Shape* shape = GetShape();
    return shape ? shape->m_ShapeName : std::string();
}

void LuggageShape::InitUIRule(UIRule& _UIRule) const
{
    auto* widget = dynamic_cast<UIRule_Shape*>(&_UIRule);
    const Shape* shape = GetShape();
    if (widget && shape)
        widget->Init(shape->m_Picto, shape->m_ShapeName);
}

void LuggageShape::GetHoldPosAndRot(engine::Vec3& _PosOffset, engine::Vec3& _Rot) const
{
    if (const Shape* shape = GetShape())
    {
        _PosOffset = shape->m_HoldPosOffset;
        _Rot = shape->m_HoldRot;
    }
}

const Shape* LuggageShape::GetShape() const
{
    // SelectsEntry must come first: a negative index cast to size_t would become a huge position.
    return SelectsEntry() ? &m_Shapes[static_cast<std::size_t>(m_ShapeIndex)] : nullptr;
}
