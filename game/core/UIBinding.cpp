/*
 * Turns game phase changes into screens shown and hidden. Awake subscribes OnGamePhaseChanged,
 * which first closes the screen of the phase being left and then opens that of the new one.
 * Entering GAME takes two stages: the start-of-day screen comes first, and its closing brings the
 * progression and top screens through OnStartDayViewHidden.
 */
#include "game/core/UIBinding.h"

#include "game/core/FSMManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/UpgradeView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/StartDayView.h"
#include "game/ui/TopView.h"

namespace
{
// A screen the loaded scene does not have is skipped, since Instance then gives null.
template <class T> void ShowView()
{
    if (T* view = T::Instance())
        view->Show();
}

template <class T> void HideView()
{
    if (T* view = T::Instance())
        view->Hide();
}
} // namespace

void UIBinding::Awake()
{
    FSMManager::onGamePhaseChanged.Subscribe(this, [this](GamePhase _OldPhase, GamePhase _NewPhase)
                                             { OnGamePhaseChanged(_OldPhase, _NewPhase); });
}

void UIBinding::OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase)
{
    if (_OldPhase == GamePhase::GAME)
        HideView<ProgressionView>();
    else if (_OldPhase == GamePhase::MAIN_MENU)
        HideView<MainMenuView>();

    switch (_NewPhase)
    {
    case GamePhase::MAIN_MENU:
        if (MainMenuView* menu = MainMenuView::Instance())
        {
            const SaveManager* save = SaveManager::Instance();
            menu->Show(save ? save->GetLevel() : 1);
        }
        break;
    case GamePhase::GAME:
        ShowView<StartDayView>();
        // Drops the subscription of an earlier GAME phase whose start-of-day screen never closed;
        // otherwise one closing would run the handler twice.
        StartDayView::OnHide.Unsubscribe(m_StartDayHidden);
        m_StartDayHidden = StartDayView::OnHide.Subscribe(this, [this] { OnStartDayViewHidden(); });
        break;
    case GamePhase::UPGRADE:
        ShowView<UpgradeView>();
        break;
    case GamePhase::UNLOCK:
        HideView<ProgressionView>();
        HideView<UpgradeView>();
        HideView<TopView>();
        break;
    case GamePhase::NEXT_DAY:
        break;
    }
}

void UIBinding::OnStartDayViewHidden()
{
    // One closing is enough: the next subscription is made when GAME is entered again.
    StartDayView::OnHide.Unsubscribe(m_StartDayHidden);
    m_StartDayHidden = 0;
    ShowView<ProgressionView>();
    ShowView<TopView>();
}
