#include "game/ui/DayCompleteView.h"

#include "engine/ui/Text.h"
#include "game/core/FSMManager.h"
#include "game/economy/AirportManager.h"
#include "game/economy/GoldManager.h"
#include "game/luggage/LuggageManager.h"

#include <algorithm>

void DayCompleteView::Visit(engine::FieldVisitor& _Visitor)
{
    View<DayCompleteView>::Visit(_Visitor);
    _Visitor.Field("m_ScoreText", m_ScoreText);
    _Visitor.Field("m_GoldText", m_GoldText);
    _Visitor.Field("m_NextStepText", m_NextStepText);
}

void DayCompleteView::Awake()
{
    View<DayCompleteView>::Awake();
    LuggageManager::onLuggageSend.Subscribe(
        this,
        [this](int, int, LuggageManager::LuggageResult _Result)
        {
            const bool right = _Result == LuggageManager::LuggageResult::LUGGAGE_OK_SEND ||
                               _Result == LuggageManager::LuggageResult::LUGGAGE_NOTOK_NOTSEND;
            ++(right ? m_Right : m_Wrong);
        });
    FSMManager::onGamePhaseChanged.Subscribe(this, [this](GamePhase, GamePhase _NewPhase)
                                             { OnGamePhaseChanged(_NewPhase); });
}

void DayCompleteView::OnDestroy()
{
    LuggageManager::onLuggageSend.Unsubscribe(this);
    FSMManager::onGamePhaseChanged.Unsubscribe(this);
}

void DayCompleteView::OnGamePhaseChanged(GamePhase _NewPhase)
{
    switch (_NewPhase)
    {
    case GamePhase::GAME:
        m_Right = 0;
        m_Wrong = 0;
        m_Earned = 0;
        m_StartGold = CurrentGold();
        break;
    case GamePhase::UPGRADE:
        Refresh();
        Show();
        break;
    case GamePhase::UNLOCK:
    case GamePhase::NEXT_DAY:
        Hide();
        break;
    case GamePhase::MAIN_MENU:
        break;
    }
}

void DayCompleteView::Update()
{
    View<DayCompleteView>::Update();
    if (!IsVisible())
        return;
    // The last right verdicts' coins are still landing as the day ends; paying the airport later must
    // not lower what the day earned.
    const int earned = std::max(m_Earned, CurrentGold() - m_StartGold);
    if (earned != m_Earned)
    {
        m_Earned = earned;
        Refresh();
    }
}

void DayCompleteView::Refresh()
{
    if (engine::Text* text = m_ScoreText.Get())
        text->m_Text = ScoreLine(m_Right, m_Wrong);
    if (engine::Text* text = m_GoldText.Get())
        text->m_Text = GoldLine(m_Earned);
    const AirportManager* airport = AirportManager::Instance();
    if (engine::Text* text = m_NextStepText.Get())
        text->m_Text = NextStepLine(airport && !airport->IsTopLevel());
}

int DayCompleteView::CurrentGold() const
{
    const GoldManager* gold = GoldManager::Instance();
    return gold ? gold->GetGoldAmount() : 0;
}

std::string DayCompleteView::ScoreLine(int _Right, int _Wrong)
{
    return std::to_string(_Right) + " RIGHT \u00b7 " + std::to_string(_Wrong) + " WRONG";
}

std::string DayCompleteView::GoldLine(int _Earned)
{
    return "+" + std::to_string(_Earned) + " GOLD";
}

std::string DayCompleteView::NextStepLine(bool _AirportToPay)
{
    if (_AirportToPay)
        return "Pay the airport for the next check, or buy upgrades at the desk, then tap NEXT DAY.";
    return "Buy upgrades at the desk, then tap NEXT DAY.";
}
