#include "BotShopper.h"

#include "BotEyes.h"
#include "BotHand.h"
#include "BotWalker.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/economy/IncrementalButton.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/UpgradeView.h"
#include "game/tutorial/TutoData.h"

#include <climits>
#include <vector>

namespace
{
// A guard against a panel that never says no.
constexpr int c_MaxPurchasesPerDay = 40;
// How long the bot looks at the upgrade panel before it walks on, and waits for coins to stop flying.
constexpr double c_PanelSeconds = 0.5;
constexpr double c_PaySettleSeconds = 1.0;
} // namespace

BotShopper::BotShopper(engine::Scene& _Scene, double _Accuracy, engine::Random& _Random, BotEyes& _Eyes,
                       BotHand& _Hand, BotWalker& _Walker, std::string& _Activity)
    : m_Scene(_Scene), m_Random(_Random), m_Eyes(_Eyes), m_Hand(_Hand), m_Walker(_Walker),
      m_Activity(_Activity), m_Advisor(_Accuracy)
{
}

void BotShopper::StartPhase(bool _PlayDay)
{
    m_Step = 0;
    m_Purchases = 0;
    m_Saving = false;
    m_InsideSince = -1.0;
    m_SpentFirst = false;
    m_SpendSince = -1.0;
    if (_PlayDay)
        m_Advisor.NotePassengers(m_Scene);
}

void BotShopper::Wait(const char* _Activity)
{
    m_Hand.Lift();
    m_Activity = _Activity;
}

bool BotShopper::SpendFirst()
{
    if (m_SpentFirst)
        return false;
    const engine::Collider* volume = m_Eyes.FindVolume("UpgradeLine");
    if (!volume || m_Purchases >= c_MaxPurchasesPerDay)
    {
        m_SpentFirst = true;
        return false;
    }
    const double now = m_Scene.GetTime().GetTimeExact();
    // The panel shows what can be bought when the avatar steps in: the day's last coins first.
    const int gold = m_Eyes.Gold();
    if (gold != m_LastGold)
    {
        m_LastGold = gold;
        m_LastGoldChange = now;
    }
    if (m_SpendSince < 0.0 && now - m_LastGoldChange < c_PaySettleSeconds)
    {
        Wait("waiting for the day's coins before spending");
        return true;
    }
    m_Activity = "walking to the upgrade desk to spend first";
    if (!m_Walker.IsInside(*volume))
    {
        m_Walker.Enter(m_Hand, *volume);
        return true;
    }
    m_Hand.Lift();
    if (m_SpendSince < 0.0)
        m_SpendSince = now;
    if (now - m_SpendSince < c_PanelSeconds)
        return true;
    m_Eyes.LookAgain();
    std::vector<engine::Button*> open;
    for (IncrementalButton* each : m_Scene.FindObjectsOfType<IncrementalButton>())
        if (engine::Button* button = each->m_Button.Get();
            button && button->IsInteractableNow() && m_Eyes.IsUncovered(*button))
            open.push_back(button);
    if (open.empty())
    {
        m_SpentFirst = true;
        m_Walker.Forget();
        return false;
    }
    m_Activity = "buying whatever can be bought";
    if (m_Hand.Tap(*open[static_cast<std::size_t>(m_Random.Range(0, static_cast<int>(open.size())))]))
    {
        ++m_Purchases;
        m_SpendSince = now;
    }
    return true;
}

bool BotShopper::Shop()
{
    if (m_Eyes.TutoStep() == static_cast<int>(TutoData::Step::UPGRADE_AIRPORT))
    {
        PayAirport();
        return true;
    }
    switch (m_Step)
    {
    case 0:
        if (BuyUpgrades())
            NextStep();
        return true;
    case 2:
        if (PayAirport())
            NextStep();
        return true;
    case 1:
    case 3:
        // Paths start outside every zone.
        m_Activity = "walking out of the zones";
        if (m_Walker.LeaveZones(m_Hand))
            NextStep();
        return true;
    default:
        return false;
    }
}

void BotShopper::NextStep()
{
    ++m_Step;
    m_InsideSince = -1.0;
    m_Walker.Forget();
}

bool BotShopper::BuyUpgrades()
{
    const engine::Collider* volume = m_Eyes.FindVolume("UpgradeLine");
    if (!volume)
        return true;
    const int gold = m_Eyes.Gold();
    // A level that can be paid outright comes first; the upgrades get what is left over.
    const int remaining = m_Eyes.AirportRemaining();
    const int budget = gold >= remaining ? gold - remaining : gold;
    if (m_Purchases >= c_MaxPurchasesPerDay || budget <= 0)
        return true;
    m_Activity = "walking to the upgrade desk";
    if (!m_Walker.IsInside(*volume))
    {
        if (m_InsideSince >= 0.0)
            return true; // it was left: done
        m_Walker.Enter(m_Hand, *volume);
        return false;
    }
    m_Hand.Lift();
    const double now = m_Scene.GetTime().GetTimeExact();
    if (m_InsideSince < 0.0)
        m_InsideSince = now;
    m_Activity = "choosing an upgrade";
    // The panel opens once the avatar stands in the volume.
    if (now - m_InsideSince < c_PanelSeconds)
        return false;
    m_Eyes.LookAgain();
    if (engine::Button* choice = ChooseUpgrade(budget, gold))
    {
        m_Activity = "buying an upgrade";
        if (m_Hand.Tap(*choice))
        {
            ++m_Purchases;
            // The panel shows the next price after the tap; look at it again before the next choice.
            m_InsideSince = now;
        }
        return false;
    }
    return true;
}

engine::Button* BotShopper::ChooseUpgrade(int _Budget, int _Gold)
{
    const UpgradeView* view = m_Scene.FindObjectOfType<UpgradeView>();
    if (!view)
        return nullptr;
    std::vector<UpgradeAdvisor::Offer> offers;
    std::vector<engine::Button*> buttons;
    for (IncrementalButton* each : m_Scene.FindObjectsOfType<IncrementalButton>())
    {
        engine::Button* button = each->m_Button.Get();
        const int index = each->m_Index;
        // Those it cannot afford yet count too: they may be worth saving for.
        if (!button || index < 0 || index >= static_cast<int>(view->m_Incrementals.size()) ||
            !view->m_Incrementals[index])
            continue;
        offers.push_back(
            {view->m_Incrementals[static_cast<std::size_t>(index)]->m_Key, BotEyes::ReadPrice(*button)});
        buttons.push_back(button);
    }
    // With the airport at its top level nothing else wants the gold: any upgrade is worth it.
    const bool topLevel = m_Eyes.AirportRemaining() == INT_MAX;
    const int chosen = m_Advisor.Choose(offers, _Budget, topLevel ? 1e9 : UpgradeAdvisor::c_PaybackDays);
    if (chosen >= 0 && buttons[static_cast<std::size_t>(chosen)]->IsInteractableNow() &&
        m_Eyes.IsUncovered(*buttons[static_cast<std::size_t>(chosen)]))
        return buttons[static_cast<std::size_t>(chosen)];
    m_Saving = _Budget == _Gold && m_Advisor.IsWorthSaving(offers, _Gold);
    return nullptr;
}

bool BotShopper::PayAirport()
{
    const engine::Collider* volume = m_Eyes.FindVolume("NeedCurrency");
    const int gold = m_Eyes.Gold();
    const double now = m_Scene.GetTime().GetTimeExact();
    if (!volume || m_Eyes.AirportRemaining() <= 0 || m_Saving)
        return true;
    if (!m_Walker.IsInside(*volume))
    {
        if (m_InsideSince >= 0.0 || gold <= 0)
            return true;
        m_Activity = "walking to the airport's zone";
        m_Walker.Enter(m_Hand, *volume);
        return false;
    }
    m_Hand.Lift();
    m_Activity = "paying into the airport's zone";
    if (m_InsideSince < 0.0 || gold != m_LastGold)
    {
        m_InsideSince = m_InsideSince < 0.0 ? now : m_InsideSince;
        m_LastGold = gold;
        m_LastGoldChange = now;
    }
    // Paid as far as the gold goes once the coins stop.
    return gold <= 0 || now - m_LastGoldChange >= c_PaySettleSeconds;
}
