/*
 * Shows the description it is given and passes the close button on to the manager, which hides
 * this view as part of closing the pop-up.
 */
#include "game/economy/UnlockView.h"

#include "engine/ui/Text.h"
#include "game/economy/UnlockManager.h"

void UnlockView::Visit(engine::FieldVisitor& _Visitor)
{
    View<UnlockView>::Visit(_Visitor);
    _Visitor.Field("m_DescText", m_DescText);
}

void UnlockView::SetDesc(const std::string& _Desc)
{
    if (engine::Text* text = m_DescText.Get())
        text->m_Text = _Desc;
}

void UnlockView::OnClosed()
{
    if (UnlockManager* manager = UnlockManager::Instance())
        manager->CloseUnlock();
}
