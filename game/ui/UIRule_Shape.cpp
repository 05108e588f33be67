/*
 * Fills a shape rule's widget with a picture and an upper-case name. Image and text are tested
 * separately, so a widget lacking one still shows the other.
 */
#include "game/ui/UIRule_Shape.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UpperCase.h"

void UIRule_Shape::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_PictoImage", m_PictoImage);
    _Visitor.Field("m_ShapeText", m_ShapeText);
}

void UIRule_Shape::Init(const std::string& _Picto, const std::string& _Shape)
{
    if (engine::Image* image = m_PictoImage.Get())
        image->m_Sprite = _Picto;
    if (engine::Text* text = m_ShapeText.Get())
        text->m_Text = UpperCase(_Shape);
}
