#include "game/ui/DayCompleteView.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "game/core/FSMManager.h"
#include "game/economy/AirportManager.h"
#include "game/economy/GoldManager.h"
#include "game/luggage/LuggageManager.h"
#include "game/tutorial/TutoManager.h"
#include "game/ui/MistakeView.h"

#include <algorithm>

void DayCompleteView::Visit(engine::FieldVisitor& _Visitor)
{
    View<DayCompleteView>::Visit(_Visitor);
    _Visitor.Field("m_ScoreText", m_ScoreText);
    _Visitor.Field("m_GoldText", m_GoldText);
    _Visitor.Field("m_NextStepText", m_NextStepText);
    _Visitor.Field("m_Card", m_Card);
    _Visitor.Field("m_Details", m_Details);
    _Visitor.Field("m_DetailsDuration", m_DetailsDuration);
    _Visitor.Field("m_CompactHeight", m_CompactHeight);
}

void DayCompleteView::Awake()
{
    View<DayCompleteView>::Awake();
    if (const engine::RectTransform* card = m_Card.Get())
        m_FullHeight = card->m_SizeDelta.y;
    LuggageManager::onLuggageSend.Subscribe(
        this,
        [this](int, int, LuggageManager::LuggageResult _Result)
        {
            const bool right = _Result == LuggageManager::LuggageResult::LUGGAGE_OK_SEND ||
                               _Result == LuggageManager::LuggageResult::LUGGAGE_NOTOK_NOTSEND;
            ++(right ? m_Right : m_Wrong);
            // The last verdict can end the day before it reaches this count.
            Refresh();
        });
    FSMManager::onGamePhaseChanged.Subscribe(this, [this](GamePhase, GamePhase _NewPhase)
                                             { OnGamePhaseChanged(_NewPhase); });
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
        SetCompact(false);
        m_Waiting = true;
        ShowOnceMistakeIsRead();
        break;
    case GamePhase::UNLOCK:
    case GamePhase::NEXT_DAY:
        m_Waiting = false;
        Hide();
        break;
    case GamePhase::MAIN_MENU:
        break;
    }
}

// A wrong last verdict ends the day under its mistake card: the banner comes once that card is read,
// so the two never cover each other.
void DayCompleteView::ShowOnceMistakeIsRead()
{
    if (!m_Waiting)
        return;
    if (const MistakeView* mistake = MistakeView::Instance(); mistake && mistake->IsVisible())
        return;
    m_Waiting = false;
    m_ShownAt = GetScene().GetTime().GetTimeExact();
    Show();
}

void DayCompleteView::Update()
{
    View<DayCompleteView>::Update();
    ShowOnceMistakeIsRead();
    if (!IsVisible())
        return;
    if (!m_Compact && GetScene().GetTime().GetTimeExact() - m_ShownAt >= m_DetailsDuration)
        SetCompact(true);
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
    {
        const TutoManager* tutorial = TutoManager::Instance();
        text->m_Text =
            NextStepLine(airport && !airport->IsTopLevel(), tutorial && tutorial->IsWaitingForAirport());
    }
}

void DayCompleteView::SetCompact(bool _Compact)
{
    m_Compact = _Compact;
    if (engine::UIGroup* details = m_Details.Get())
        details->m_Alpha = _Compact ? 0.f : 1.f;
    // The next step sits at the card's foot, so a shorter card keeps it and drops the rest.
    if (engine::RectTransform* card = m_Card.Get(); card && m_FullHeight > 0.f)
        card->m_SizeDelta.y = _Compact ? m_CompactHeight : m_FullHeight;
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

std::string DayCompleteView::NextStepLine(bool _AirportToPay, bool _AirportFirst)
{
    // The upgrades are locked until the tutorial's first coin reaches the airport, so "or" would send a
    // new player to buttons it cannot tap.
    if (_AirportFirst)
        return "Pay the airport first: walk into its glowing zone. Then buy upgrades and tap NEXT DAY.";
    if (_AirportToPay)
        return "Pay the airport for the next check, or buy upgrades at the desk, then tap NEXT DAY.";
    return "Buy upgrades at the desk, then tap NEXT DAY.";
}
