/*
 * Adds the sprite name after the fields of its base element.
 */
#include "engine/ui/Image.h"

namespace engine
{

void Image::Visit(FieldVisitor& _Visitor)
{
    Graphic::Visit(_Visitor);
    _Visitor.Field("m_Sprite", m_Sprite);
}

} // namespace engine
