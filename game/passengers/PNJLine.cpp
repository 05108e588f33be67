/*
 * Runs one lane: its queue path, its desk model, its drop zone and its part in the tutorial. Awake
 * makes the path data, and InitLine then restores the stored desk step and place count for the
 * line's index, so InitLine relies on Awake having run. During play, passengers' walkers are
 * switched between the waiting, exit and arrest paths, and the front passenger's luggage is laid
 * at the drop zone. Purchases change m_StepIndex or the path data first and store the result
 * afterwards under m_LineIndex.
 */
#include "game/passengers/PNJLine.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Animator.h"
#include "game/CustomPackages/NodeAgent.h"
#include "game/core/FSMManager.h"
#include "game/core/SaveManager.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageManager.h"
#include "game/passengers/PNJ.h"
#include "game/passengers/PathData.h"
#include "game/player/Player.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoDropZone.h"
#include "game/tutorial/TutoManager.h"

#include <algorithm>

namespace
{
// Both defaults apply when there is no save manager: the first desk step, and a queue of just the
// front place.
constexpr int c_DefaultStep = 0;
constexpr int c_DefaultSpotNb = 1;
const engine::Quat c_Identity(1.f, 0.f, 0.f, 0.f);
} // namespace

void PNJLine::DeskStep::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_DeskPrefab", m_DeskPrefab);
    _Visitor.Field("m_Multiplier", m_Multiplier);
}

void PNJLine::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Animator", m_Animator);
    _Visitor.Field("m_TutoDropZone", m_TutoDropZone);
    _Visitor.Field("m_DropZone", m_DropZone);
    _Visitor.Field("m_LuggageSpot", m_LuggageSpot);
    _Visitor.Field("m_DeskSpot", m_DeskSpot);
    _Visitor.Field("m_DeskFX", m_DeskFX);
    _Visitor.Field("m_DeskSteps", m_DeskSteps);
    _Visitor.Field("m_DistBetweenNode", m_DistBetweenNode);
    _Visitor.Field("m_DistToFirstNode", m_DistToFirstNode);
    _Visitor.Field("m_Path", m_PathPrefab);
    _Visitor.Field("m_PathPos", m_PathPos);
    _Visitor.Field("m_NodeBeforeArrival", m_NodeBeforeArrival);
}

void PNJLine::Awake()
{
    m_SaveManager = SaveManager::Instance();
    // The zone stays hidden until the GAME phase turns it on in OnGamePhaseChanged.
    if (DropZone* zone = m_DropZone.Get())
        zone->GetEntity().SetActive(false);
    if (engine::Entity* copy = m_PathPrefab.Instantiate(GetScene(), &GetEntity()))
    {
        copy->SetLocalPosition(m_PathPos);
        m_Path = copy->GetComponent<PathData>();
    }
    TutoManager::onTutoAdvance.Subscribe(this, [this](TutoData::Step _Step, const LuggageChara* _Chara)
                                         { AdvanceInTuto(_Step, _Chara); });
    FSMManager::onGamePhaseChanged.Subscribe(this, [this](GamePhase _Old, GamePhase _New)
                                             { OnGamePhaseChanged(_Old, _New); });
}

SaveManager* PNJLine::Save()
{
    return SaveManager::Resolve(m_SaveManager);
}

void PNJLine::InitLine(int _LineIndex)
{
    m_LineIndex = _LineIndex;
    // The upper bound passed for the step is the last index of m_DeskSteps: three steps give 2. An
    // empty list would give -1, which max raises to 0, and CreateDesk then finds no step to show.
    SaveManager* save = Save();
    // A stored step outside the list only comes from altered data: the nearest step is shown.
    m_StepIndex = save ? save->GetLineStep(m_LineIndex, std::max(static_cast<int>(m_DeskSteps.size()) - 1, 0))
                       : c_DefaultStep;
    // No effect here: this desk was bought earlier and is only being shown again.
    CreateDesk(false);
    // Likewise a place count outside 1..max: the place bought next must exist.
    if (PathData* path = m_Path.Get())
        path->Init(save ? save->GetLineSpotNb(m_LineIndex, std::max(1, path->m_NbNodeMax)) : c_DefaultSpotNb,
                   m_DistBetweenNode, m_DistToFirstNode);
}

NodeAgent* PNJLine::AgentOf(PNJ& _PNJ) const
{
    return _PNJ.m_NodeAgent.Get();
}

void PNJLine::PlaceNewPNJ(PNJ& _PNJ)
{
    // The first node's actions run at once: they hold the line's passengers until the queue moves.
    if (NodeAgent* agent = AgentOf(_PNJ); agent && m_Path)
        agent->StartPath(m_Path->m_WaitingLinePath, true);
}

void PNJLine::ValidatePNJ(PNJ& _PNJ)
{
    SetPath(_PNJ, false);
}

void PNJLine::ArrestPNJ(PNJ& _PNJ)
{
    SetPath(_PNJ, true);
}

void PNJLine::SetPath(PNJ& _PNJ, bool _Arrest)
{
    // Unlike PlaceNewPNJ this passes false, so the first node's actions don't run at once and hold
    // the passenger who should be leaving. A passenger without a walker, or a line without path
    // data, is left as it is.
    if (NodeAgent* agent = AgentOf(_PNJ); agent && m_Path)
        agent->StartPath(_Arrest ? m_Path->m_ArrestPath : m_Path->m_ValidatePath, false);
}

void PNJLine::SetLuggage(int _LuggageId)
{
    if (m_IsTuto)
        PointArrowAtZone();
    LuggageManager* luggages = LuggageManager::Instance();
    Luggage* luggage = luggages ? luggages->GetLuggage(_LuggageId) : nullptr;
    DropZone* zone = m_DropZone.Get();
    if (!luggage || !zone)
        return;
    // The luggage stays a child of its passenger, who stands still at the front place.
    engine::Entity& entity = luggage->GetEntity();
    entity.SetActive(true);
    if (const engine::Entity* spot = zone->m_GiveSpot.Get())
        entity.SetPositionAndRotation(spot->GetPosition(), spot->GetRotation());
    // CanGiveLuggage compares this id later: it's what lets the piece come back to this line and
    // to no other.
    luggage->SetLineId(m_LineIndex);
    zone->SetLuggageHolded(_LuggageId);
}

void PNJLine::PointArrowAtZone()
{
    // Without a highlight the player gets a null target in place of the previous one.
    if (Player* player = Player::Instance())
        player->SetArrowTutoTarget(m_TutoDropZone ? m_TutoDropZone->GetTarget() : nullptr);
}

void PNJLine::CreateDesk(bool _WithFX)
{
    // The old model goes first, whatever follows. If the step lies outside the list or the desk
    // spot is missing, the line is left with no desk and an empty handle.
    if (engine::Entity* previous = m_DeskInstance.Get())
        previous->Destroy();
    m_DeskInstance.Reset();
    if (m_StepIndex >= 0 && m_StepIndex < static_cast<int>(m_DeskSteps.size()) && m_DeskSpot)
        if (engine::Entity* desk =
                m_DeskSteps[static_cast<std::size_t>(m_StepIndex)].m_DeskPrefab.Instantiate(GetScene(),
                                                                                            m_DeskSpot.Get()))
        {
            // The desk is a child of the spot, so a zero local position and no local rotation make
            // it stand exactly where the spot does.
            desk->SetLocalPosition({0.f, 0.f, 0.f});
            desk->SetLocalRotation(c_Identity);
            m_DeskInstance = desk;
        }
    if (_WithFX)
        PlayUnlockFX();
}

void PNJLine::PlayUnlockFX()
{
    // The effect is created at the spot's world position with no parent, so replacing the desk
    // model doesn't remove it.
    if (m_DeskFX && m_DeskSpot)
        m_DeskFX.Instantiate(GetScene(), m_DeskSpot->GetPosition(), c_Identity, nullptr);
}

void PNJLine::BuyNewNode()
{
    PathData* path = m_Path.Get();
    if (!path)
        return;
    path->BuyNewNode();
    // The count is read back from the path data after the purchase, not worked out here, so what
    // is stored matches the queue that exists.
    if (SaveManager* save = Save())
        save->SetLineSpotNb(m_LineIndex, path->GetNbNode());
}

bool PNJLine::IsMaxNode() const
{
    // A line without path data counts as full. It therefore can't hold back
    // LineManager::IsMaxSlot, and BuyNewSlot doesn't try to extend it.
    return !m_Path || m_Path->IsMaxNode();
}

int PNJLine::GetSlotNb() const
{
    return m_Path ? m_Path->GetNbNode() : 0;
}

void PNJLine::BuyNewStep()
{
    // At the top step there is no desk to show next; the line manager never asks for one.
    if (IsMaxStep())
        return;
    // CreateDesk reads m_StepIndex, so the step must rise before the desk is made. With three
    // steps, going from 1 to 2 shows the last desk, and IsMaxStep is true from then on.
    m_StepIndex += 1;
    CreateDesk(true);
    if (SaveManager* save = Save())
        save->SetLineStep(m_LineIndex, m_StepIndex);
}

bool PNJLine::IsMaxStep() const
{
    // An empty step list gives 0 >= -1, so such a line is at its top step from the start.
    return m_StepIndex >= static_cast<int>(m_DeskSteps.size()) - 1;
}

float PNJLine::GetMultiplier() const
{
    // A line with no valid step pays with factor 1, which leaves the passenger's own multiplier to
    // decide the earning.
    if (m_StepIndex < 0 || m_StepIndex >= static_cast<int>(m_DeskSteps.size()))
        return 1.f;
    return m_DeskSteps[static_cast<std::size_t>(m_StepIndex)].m_Multiplier;
}

void PNJLine::TakeLuggage()
{
    // Ends what AdvanceInTuto began: the "Pulse" trigger and the highlight. The tutorial manager
    // is told last, when this line has already put its highlight away.
    if (engine::Animator* animator = m_Animator.Get())
        animator->SetTrigger("Stop");
    if (TutoDropZone* highlight = m_TutoDropZone.Get())
        highlight->HideZone(false, false);
    if (TutoManager* tuto = TutoManager::Instance())
        tuto->EnterZone("Line");
}

void PNJLine::OnGamePhaseChanged(GamePhase, GamePhase _newPhase)
{
    DropZone* zone = m_DropZone.Get();
    if (!zone)
        return;
    // Phases other than these two leave the zone as it was.
    if (_newPhase == GamePhase::GAME)
        zone->GetEntity().SetActive(true);
    else if (_newPhase == GamePhase::UPGRADE)
        zone->GetEntity().SetActive(false);
}

engine::Entity* PNJLine::GetLuggageDest()
{
    return m_LuggageSpot.Get();
}

bool PNJLine::CanGiveLuggage(int _LuggageID)
{
    const DropZone* zone = m_DropZone.Get();
    // An occupied zone refuses first, whichever piece is offered. After that the piece must carry
    // this line's index, which SetLuggage gave it, so luggage not yet offered here is refused too
    // unless its id already matches.
    if (!zone || zone->m_HasLuggage)
        return false;
    LuggageManager* luggages = LuggageManager::Instance();
    const Luggage* luggage = luggages ? luggages->GetLuggage(_LuggageID) : nullptr;
    return luggage && luggage->GetLineId() == m_LineIndex;
}

void PNJLine::GiveLuggage(int)
{
    // The zone has done everything: the piece simply lies there again until the avatar takes it.
}

void PNJLine::AdvanceInTuto(TutoData::Step _Step, const LuggageChara*)
{
    TutoDropZone* highlight = m_TutoDropZone.Get();
    if (_Step == TutoData::Step::GET_LUGGAGE && m_LineIndex == 0)
    {
        m_IsTuto = true;
        if (highlight)
            highlight->ShowZone();
        if (engine::Animator* animator = m_Animator.Get())
            animator->SetTrigger("Pulse");
        // The step may begin with the piece already offered: the arrow goes to it at once.
        if (const DropZone* zone = m_DropZone.Get(); zone && zone->m_HasLuggage)
            PointArrowAtZone();
    }
    else if (highlight)
        highlight->HideZone(false, false);
}
