/*
 * Chooses a tutorial for the day and walks through its steps as the player acts. MustUseTuto sets
 * the tutorial and step 0, EnterZone moves on when a report fits the current step, and
 * onTutoAdvance tells the listeners which step is now due. m_CurrentStep indexes m_TutoSteps, and
 * a value equal to its size means that all steps are passed, so it is compared with the size
 * before indexing.
 */
#include "game/tutorial/TutoManager.h"

#include "game/core/SaveManager.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/LuggageManager.h"
#include "game/luggage/RuleCheck.h"
#include "game/luggage/RuleMap.h"
#include "game/player/Player.h"
#include "game/tutorial/TutoView.h"
#include "game/ui/ProgressionView.h"

void TutoManager::Awake()
{
    m_View = TutoView::Instance();
}

engine::AssetRef<TutoData> TutoManager::MustUseTuto(const std::vector<std::shared_ptr<LuggageChara>>& _Chara)
{
    if (m_TutoList.empty())
        return nullptr;
    engine::AssetRef<TutoData> chosen;
    // This block runs even when a later entry then replaces entry 0: the save call and the hand
    // depend only on entry 0 not being done.
    if (m_TutoList[0] && !m_TutoList[0]->IsDone())
    {
        if (SaveManager* save = SaveManager::Instance())
            save->UnlockCheck(SaveManager::c_NoUnlockedCheck);
        if (TutoView* view = m_View.Get())
            view->ShowHand(true);
        chosen = m_TutoList[0];
    }
    // Each match overwrites the one before. With entries 0, 1 and 2 not done and the kinds of 1
    // and 2 in _Chara, entry 2 is returned; with neither kind there, entry 0 stays.
    for (const engine::AssetRef<TutoData>& tuto : m_TutoList)
    {
        if (!tuto || tuto->IsDone())
            continue;
        for (const std::shared_ptr<LuggageChara>& chara : _Chara)
            if (chara && chara->m_SaveKey == tuto->m_CharaKey)
                chosen = tuto;
    }
    if (chosen)
        m_CurrentStep = 0;
    // Also assigned when nothing was chosen, so the previous tutorial does not carry on.
    m_CurrentTuto = chosen;
    return chosen;
}

bool TutoManager::IsWaitingForAirport() const
{
    if (!m_CurrentTuto || m_CurrentStep >= static_cast<int>(m_CurrentTuto->m_TutoSteps.size()))
        return false;
    return m_CurrentTuto->m_TutoSteps[static_cast<std::size_t>(m_CurrentStep)].m_Step ==
           TutoData::Step::UPGRADE_AIRPORT;
}

void TutoManager::HideZone()
{
    Announce();
}

bool TutoManager::Matches(const TutoData::TutoStep& _Step, const std::string& _Zone,
                          const std::string& _Chara) const
{
    using Step = TutoData::Step;
    switch (_Step.m_Step)
    {
    case Step::GET_LUGGAGE:
        return _Zone == "Line";
    case Step::CHECK_CHARA:
        return _Zone == "Check" && _Step.m_LinkMachine && _Chara == _Step.m_LinkMachine->m_SaveKey;
    case Step::LUGGAGE_OK:
        return _Zone == "ConveyorOK";
    case Step::LUGGAGE_NOT_OK:
        return _Zone == "ConveyorNOTOK";
    case Step::UPGRADE_AIRPORT:
        return _Zone == "UpgradeAirport";
    case Step::NEXT_DAY:
        // No zone report passes this step, so the tutorial stays on it until MustUseTuto chooses
        // anew.
        return false;
    }
    return false;
}

void TutoManager::EnterZone(const std::string& _Zone, const std::string& _Chara)
{
    if (!m_CurrentTuto)
        return;
    const auto& steps = m_CurrentTuto->m_TutoSteps;
    if (m_CurrentStep >= static_cast<int>(steps.size()))
        return;
    // One report passes at most one step. With GET_LUGGAGE then LUGGAGE_OK, "Line" moves 0 to 1; a
    // second "Line" fits nothing and merely announces step 1 again.
    if (Matches(steps[static_cast<std::size_t>(m_CurrentStep)], _Zone, _Chara))
    {
        ++m_CurrentStep;
        // The arrow points only at what the player can use now: it leaves the step just passed, the
        // listener of the next step points it again, and a step shown nowhere in the world (the next-day
        // button) leaves it off.
        if (Player* player = Player::Instance())
            player->SetArrowTutoTarget(nullptr);
    }
    // Past the last step nothing is announced and the arrow has nothing left to point at.
    if (m_CurrentStep >= static_cast<int>(steps.size()))
    {
        if (Player* player = Player::Instance())
            player->SetArrowTutoTarget(nullptr);
        return;
    }
    // Comes after the arrow is cleared, otherwise a target set by a listener would be lost.
    Announce();
}

void TutoManager::Announce() const
{
    if (!m_CurrentTuto || m_CurrentStep >= static_cast<int>(m_CurrentTuto->m_TutoSteps.size()))
        return;
    const TutoData::TutoStep& step = m_CurrentTuto->m_TutoSteps[static_cast<std::size_t>(m_CurrentStep)];
    // The second argument is null when the step links no kind, so listeners must allow for that.
    if (onTutoAdvance.HasSubscribers())
        onTutoAdvance.Raise(step.m_Step, step.m_LinkMachine.get());
}

void TutoManager::GenerateRulePicto(int _LuggageId) const
{
    const LuggageManager* luggages = LuggageManager::Instance();
    ProgressionView* progression = ProgressionView::Instance();
    if (!m_CurrentTuto || !luggages || !progression)
        return;
    const RuleMap& charas = luggages->GetLuggageChara(_LuggageId);
    std::vector<bool> picto;
    for (const TutoData::CharaValue& rule : m_CurrentTuto->m_DayRules)
    {
        if (!rule.m_Chara)
        {
            // Still one mark per rule.
            picto.push_back(false);
            continue;
        }
        // The authored kind holds no value: the rule is a copy carrying the tutorial's.
        std::shared_ptr<LuggageChara> dayRule = rule.m_Chara->Clone();
        dayRule->SetValue(rule.GetValue());
        // Position i of the marks belongs to rule i: passing the first and third of three rules
        // gives true, false, true.
        picto.push_back(RuleCheck::PassesRule(*dayRule, charas));
    }
    progression->InstantiatePicto(picto);
}
