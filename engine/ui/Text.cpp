/*
 * Shows a field visitor the fields of the base class first, then the three of its own.
 */
#include "engine/ui/Text.h"

namespace engine
{

void Text::Visit(FieldVisitor& _Visitor)
{
    Graphic::Visit(_Visitor);
    _Visitor.Field("m_Text", m_Text);
    _Visitor.Field("m_FontSize", m_FontSize);
    _Visitor.Field("m_Alignment", m_Alignment);
}

} // namespace engine
