/*
 * Keeps one desk set in the scene and turns purchases into changes to it. Awake picks the template
 * for the stored step, makes it, then gives the lines found under it their indexes. After that,
 * purchases arrive through IncrementalLevelUp: a new line replaces the whole desk set, while a
 * desk step or a queue place goes to one line chosen by RotationTarget. m_DeskLvl, m_CurrentDesk
 * and m_Lines describe the same desk set, so they have to change together. Policemen are also put
 * on their paths here, found through the arrested passenger's line.
 */
#include "game/passengers/LineManager.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/core/SaveManager.h"
#include "game/economy/IncrementalManager.h"
#include "game/passengers/Desk.h"
#include "game/passengers/PNJ.h"
#include "game/passengers/PNJLine.h"
#include "game/passengers/PNJManager.h"
#include "game/passengers/PathData.h"
#include "game/passengers/Policeman.h"

#include <algorithm>
#include <string>

void LineManager::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_DesksPos", m_DesksPos);
    // Desk set 0 is the one every game starts with.
    _Visitor.Field("m_Desks", m_Desks, engine::AtLeast{1});
    _Visitor.Field("m_LinePrefab", m_LinePrefab);
    _Visitor.Field("m_MultiplierMax", m_MultiplierMax);
}

void LineManager::Awake()
{
    m_IncrementalManager = IncrementalManager::Instance();
    m_PNJManager = PNJManager::Instance();
    m_SaveManager = SaveManager::Instance();
    // A step beyond the desk sets only comes from altered data: the largest set is made.
    const int last = m_Desks.empty() ? SaveManager::c_NoBound : static_cast<int>(m_Desks.size()) - 1;
    m_DeskLvl = m_SaveManager ? m_SaveManager->GetIncrementalStep(c_NewLineKey, last) : 0;
    m_Lines.clear();
    if (MakeDeskSet())
        InitLines(FindLines());
    if (IncrementalManager* incremental = m_IncrementalManager.Get())
        incremental->onRefreshIncremental.Subscribe(
            this, [this](const std::string& _Key, int _StepIndex, float _Value, bool _Unlocked)
            { IncrementalLevelUp(_Key, _StepIndex, _Value, _Unlocked); });
}

bool LineManager::MakeDeskSet()
{
    // m_DeskLvl indexes m_Desks directly, so with three templates only 0, 1 and 2 pass. An empty
    // list fails even at level 0, and Awake then leaves m_Lines empty.
    if (m_DeskLvl < 0 || m_DeskLvl >= static_cast<int>(m_Desks.size()))
    {
        engine::Log::Error("LineManager has no desk set " + std::to_string(m_DeskLvl) +
                           "; list one desk-set template per number of lines in m_Desks.");
        return false;
    }
    engine::Entity* desk = m_Desks[static_cast<std::size_t>(m_DeskLvl)].Instantiate(GetScene(), &GetEntity());
    if (!desk)
        return false;
    desk->SetLocalPosition(m_DesksPos);
    m_CurrentDesk = desk;
    return true;
}

std::vector<PNJLine*> LineManager::FindLines() const
{
    const engine::Entity* desk = m_CurrentDesk.Get();
    return desk ? desk->GetComponentsInChildren<PNJLine>(true) : std::vector<PNJLine*>{};
}

void LineManager::InitLines(const std::vector<PNJLine*>& _Lines)
{
    for (std::size_t k = 0; k < _Lines.size(); ++k)
    {
        // The position in the hierarchy becomes the line's index, and the line reads its stored
        // step and place count by that index. Reordering the lines inside a desk-set template
        // would therefore swap their stored upgrades.
        const int index = static_cast<int>(k);
        _Lines[k]->InitLine(index);
        m_Lines[index] = _Lines[k];
    }
}

void LineManager::IncrementalLevelUp(const std::string& _Key, int, float, bool _Unlocked)
{
    // The start-up notifications carry false: only purchases are acted on.
    if (_Key.empty() || !_Unlocked)
        return;
    if (_Key == c_NewLineKey)
    {
        // Policemen walk nodes that belong to the desk set, so they go before BuyLine destroys it.
        if (PNJManager* passengers = m_PNJManager.Get())
            passengers->DestroyPolicemen();
        BuyLine();
    }
    else if (_Key == c_LineMultiplierKey)
        IncreaseLineStep();
    else if (_Key == c_BuySlotKey)
        BuyNewSlot();
}

void LineManager::BuyLine()
{
    // Past the last desk set the current one stays: there is nothing to replace it with.
    if (IsMaxLine())
        return;
    if (engine::Entity* previous = m_CurrentDesk.Get())
        previous->Destroy();
    m_CurrentDesk.Reset();
    m_DeskLvl += 1;
    // The old handles point at lines of the desk set just destroyed; clearing them keeps an index
    // of the old set from surviving into the new one.
    m_Lines.clear();
    if (!MakeDeskSet())
        return;
    // The last line in the hierarchy counts as the one just bought. Its effect can play before
    // InitLines because it needs only the line's desk spot, not its step.
    const std::vector<PNJLine*> lines = FindLines();
    if (!lines.empty())
        lines.back()->PlayUnlockFX();
    // Not stored here: the upgrade manager stores the "NEW_LINE" step, which the next day reads.
    InitLines(lines);
}

bool LineManager::IsMaxLine() const
{
    // With three desk sets this turns true at level 2. With no desk sets the right side is -1, so
    // level 0 already counts as the last.
    return m_DeskLvl >= static_cast<int>(m_Desks.size()) - 1;
}

void LineManager::IncreaseLineStep()
{
    PNJLine* target = RotationTarget(m_Lines, [](const PNJLine& _Line) { return _Line.GetStep(); });
    if (target && !target->IsMaxStep())
        target->BuyNewStep();
}

bool LineManager::IsMaxStep() const
{
    // Handles that no longer resolve are skipped, so a manager without lines reports the maximum.
    for (const auto& [index, line] : m_Lines)
        if (line && !line->IsMaxStep())
            return false;
    return true;
}

void LineManager::BuyNewSlot()
{
    PNJLine* target = RotationTarget(m_Lines, [](const PNJLine& _Line) { return _Line.GetSlotNb(); });
    if (target && !target->IsMaxNode())
        target->BuyNewNode();
}

bool LineManager::IsMaxSlot() const
{
    for (const auto& [index, line] : m_Lines)
        if (line && !line->IsMaxNode())
            return false;
    return true;
}

PNJLine* LineManager::GetLine(int _LineId) const
{
    const auto found = m_Lines.find(_LineId);
    return found != m_Lines.end() ? found->second.Get() : nullptr;
}

void LineManager::PlacePoliceman(Policeman& _ToPlace)
{
    const engine::Entity* desk = m_CurrentDesk.Get();
    Desk* deskSet = desk ? desk->GetComponent<Desk>() : nullptr;
    if (NodeAgent* agent = _ToPlace.m_NodeAgent.Get(); deskSet && agent)
        deskSet->PlaceNewPoliceman(*agent, PolicemanPathOf(_ToPlace));
}

const std::vector<engine::Handle<Node>>* LineManager::PolicemanPathOf(const Policeman& _Policeman) const
{
    // Each lookup may come up empty, and the null then passes down the chain to the caller, where
    // it selects the desk set's own path. The pointer returned leads into the line's PathData, so
    // use it at once and don't keep it past a change of desk set.
    const PNJManager* passengers = m_PNJManager.Get();
    const PNJ* arrested = passengers ? passengers->GetPNJ(_Policeman.GetRelatedPNJId()) : nullptr;
    const PNJLine* line = arrested ? GetLine(arrested->GetLine()) : nullptr;
    const PathData* path = line ? line->m_Path.Get() : nullptr;
    return path ? &path->m_PolicemanPath : nullptr;
}

engine::Entity* LineManager::GetUpgradeTarget() const
{
    return m_CurrentDesk.Get();
}
