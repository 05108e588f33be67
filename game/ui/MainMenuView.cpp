/*
 * Fills the title screen with the day number and moves the game to its GAME phase on play.
 */
#include "game/ui/MainMenuView.h"

#include "engine/ui/Text.h"
#include "game/core/FSMManager.h"

#include <string>

void MainMenuView::Visit(engine::FieldVisitor& _Visitor)
{
    View<MainMenuView>::Visit(_Visitor);
    _Visitor.Field("m_LevelText", m_LevelText);
}

void MainMenuView::Show(int _Level)
{
    // The overload without arguments, kept visible by the header's using declaration.
    Show();
    if (engine::Text* text = m_LevelText.Get())
        text->m_Text = "DAY " + std::to_string(_Level);
}

void MainMenuView::OnPlayButton()
{
    if (FSMManager* fsm = FSMManager::Instance())
        fsm->ChangePhase(GamePhase::GAME);
}
