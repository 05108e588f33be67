/*
 * Writes gold and passenger count into the top bar, skipping a missing text. The count arrives as
 * a string, so its format is the caller's.
 */
#include "game/ui/TopView.h"

#include "engine/ui/Text.h"

void TopView::Visit(engine::FieldVisitor& _Visitor)
{
    View<TopView>::Visit(_Visitor);
    _Visitor.Field("m_Gold", m_Gold);
    _Visitor.Field("m_PNJCount", m_PNJCount);
}

void TopView::SetGold(int _Gold)
{
    if (engine::Text* text = m_Gold.Get())
        text->m_Text = std::to_string(_Gold);
}

void TopView::SetPNJCount(const std::string& _Count)
{
    if (engine::Text* text = m_PNJCount.Get())
        text->m_Text = _Count;
}
