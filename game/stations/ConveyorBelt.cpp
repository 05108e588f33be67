/*
 * Runs a belt's verdict on luggage. A change to GAME shows the zone and opens the belt; a dropped
 * piece then goes through GiveLuggage, which reports to a running tutorial, has LuggageManager
 * judge the piece against m_GoodLuggage, and starts the Slide routine that carries it off and
 * destroys it. Tutorial steps arrive separately, through AdvanceInTuto, and light up the belt
 * whose verdict matches the step. Scene objects and managers may be missing, so each is tested
 * before use.
 */
#include "game/stations/ConveyorBelt.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Animator.h"
#include "engine/math/Math.h"
#include "game/core/FSMManager.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageManager.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoDropZone.h"
#include "game/tutorial/TutoManager.h"
#include "game/ui/ProgressionView.h"

#include "game/player/Player.h"

void ConveyorBelt::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Animator", m_Animator);
    _Visitor.Field("m_TutoDropZone", m_TutoDropZone);
    _Visitor.Field("m_DropZone", m_DropZone);
    _Visitor.Field("m_DropPoint", m_DropPoint);
    _Visitor.Field("m_GoodLuggage", m_GoodLuggage);
    _Visitor.Field("m_SendLuggageDuration", m_SendLuggageDuration);
}

void ConveyorBelt::Awake()
{
    // The zone stays hidden until the first GAME phase, in step with m_CanGiveLuggage, which
    // starts out false.
    if (DropZone* zone = m_DropZone.Get())
        zone->GetEntity().SetActive(false);
    TutoManager::onTutoAdvance.Subscribe(this, [this](TutoData::Step _Step, const LuggageChara* _Chara)
                                         { AdvanceInTuto(_Step, _Chara); });
    FSMManager::onGamePhaseChanged.Subscribe(this, [this](GamePhase _Old, GamePhase _New)
                                             { OnGamePhaseChanged(_Old, _New); });
}

void ConveyorBelt::OnGamePhaseChanged(GamePhase, GamePhase _newPhase)
{
    DropZone* zone = m_DropZone.Get();
    if (_newPhase == GamePhase::UPGRADE)
    {
        if (zone)
            zone->GetEntity().SetActive(false);
    }
    else if (_newPhase == GamePhase::GAME)
    {
        // Stays set once the first day has begun; during UPGRADE it is the hidden zone that closes
        // the belt.
        m_CanGiveLuggage = true;
        if (zone)
            zone->GetEntity().SetActive(true);
    }
}

engine::Entity* ConveyorBelt::GetLuggageDest()
{
    return m_DropPoint.Get();
}

bool ConveyorBelt::CanGiveLuggage(int)
{
    return m_CanGiveLuggage;
}

void ConveyorBelt::GiveLuggage(int _LuggageId)
{
    TutoManager* tuto = TutoManager::Instance();
    if (tuto && tuto->IsTutoOnGoing())
        ReportToTuto();
    if (LuggageManager* luggages = LuggageManager::Instance())
        luggages->CheckBagage(_LuggageId, m_GoodLuggage);
    // Started after the verdict, since Slide ends by destroying the piece that CheckBagage is
    // given by id.
    StartRoutine(Slide(_LuggageId));
}

void ConveyorBelt::ReportToTuto()
{
    // The tutorial piece's rule marks go with it.
    if (ProgressionView* progression = ProgressionView::Instance())
        progression->ErasePicto();
    if (TutoDropZone* highlight = m_TutoDropZone.Get())
        highlight->HideZone(false, false);
    if (engine::Animator* animator = m_Animator.Get())
        animator->SetTrigger("Stop");
    // The report follows the belt, not the piece: a wrong belt simply does not advance the tutorial.
    if (TutoManager* tuto = TutoManager::Instance())
        tuto->EnterZone(m_GoodLuggage ? "ConveyorOK" : "ConveyorNOTOK");
}

engine::Routine ConveyorBelt::Slide(int _LuggageId)
{
    // Without a drop point the slide starts from the belt's own position.
    const engine::Vec3 from = m_DropPoint ? m_DropPoint->GetPosition() : GetEntity().GetPosition();
    const engine::Vec3 to = from + engine::Vec3(0.f, 0.f, c_SlideLength);
    if (DropZone* zone = m_DropZone.Get())
        zone->TakeLuggage();
    LuggageManager* luggages = LuggageManager::Instance();
    const engine::Handle<Luggage> luggage(luggages ? luggages->GetLuggage(_LuggageId) : nullptr);
    float t = 0.f;
    while (t < 1.f)
    {
        t = engine::Math::AdvanceNormalized(t, GetScene().GetTime().GetDeltaTime(), m_SendLuggageDuration);
        // Tested again after each wait, because the piece can vanish while the routine is
        // suspended. At t = 0.25 it lies 2.5 units along +z; the clamp keeps it from passing 10
        // should a long frame take t beyond 1.
        if (luggage)
            luggage->GetEntity().SetPosition(from + (to - from) * engine::Math::Clamp01(t));
        co_await engine::NextFrame{};
    }
    if (luggage)
        luggage->GetEntity().Destroy();
}

TutoData::Step ConveyorBelt::OwnStep() const
{
    return m_GoodLuggage ? TutoData::Step::LUGGAGE_OK : TutoData::Step::LUGGAGE_NOT_OK;
}

void ConveyorBelt::AdvanceInTuto(TutoData::Step _Step, const LuggageChara*)
{
    TutoDropZone* highlight = m_TutoDropZone.Get();
    // Both belts hear the same step: on LUGGAGE_OK the belt with m_GoodLuggage true goes on to
    // highlight itself, while the other locks its zone and leaves.
    if (_Step != OwnStep())
    {
        if (highlight)
            highlight->HideZone(false, false);
        return;
    }
    if (highlight)
        highlight->ShowZone();
    if (Player* player = Player::Instance())
        player->SetArrowTutoTarget(highlight ? highlight->GetTarget() : nullptr);
    if (engine::Animator* animator = m_Animator.Get())
        animator->SetTrigger("Pulse");
}
