/*
 * Steers the avatar and handles what it carries. FixedUpdate turns the joystick into a velocity
 * through Walk or Stand, and Update only places the tutorial arrow. Trigger volumes lead to taking
 * and dropping luggage, paying into a zone or opening the line upgrades. Both halves share
 * m_IsWalking and m_CurrLuggageId, which together choose among the four animations, so a change to
 * either has to fire the matching trigger.
 */
#include "game/player/Player.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Animator.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UIRaycaster.h"
#include "game/CustomPackages/VisualJoystick.h"
#include "game/core/FSMManager.h"
#include "game/economy/IncrementalManager.h"
#include "game/economy/NeedCurrency.h"
#include "game/economy/PlayerGold.h"
#include "game/economy/UpgradeView.h"
#include "game/fx/MainCamera.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageManager.h"
#include "game/luggage/LuggageShape.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJLine.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoManager.h"
#include "game/tutorial/TutoView.h"
#include "game/ui/ProgressionView.h"

// Lists authored parts and tuning only. The carried id, the flags, the arrow target and the
// managers are run-time state, starting from their defaults and filled in from Awake on.
void Player::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Speed", m_Speed);
    _Visitor.Field("m_RigidBody", m_RigidBody);
    _Visitor.Field("m_LuggageHoldingPoint", m_LuggageHoldingPoint);
    _Visitor.Field("m_Gold", m_Gold);
    _Visitor.Field("m_TutoArrowPivotTr", m_TutoArrowPivotTr);
    _Visitor.Field("m_TutoArrowDistRange", m_TutoArrowDistRange);
    _Visitor.Field("m_Animator", m_Animator);
    _Visitor.Field("m_IdleTrigger", m_IdleTrigger);
    _Visitor.Field("m_IdleWithTrigger", m_IdleWithTrigger);
    _Visitor.Field("m_BagageRunTrigger", m_BagageRunTrigger);
    _Visitor.Field("m_RunTrigger", m_RunTrigger);
}

void Player::Awake()
{
    m_FSMManager = FSMManager::Instance();
    m_LuggageManager = LuggageManager::Instance();
    m_IncrementalManager = IncrementalManager::Instance();
    m_UpgradeView = UpgradeView::Instance();
    m_MainCamera = MainCamera::Instance();
    if (!m_Gold)
        m_Gold = GetEntity().GetComponent<PlayerGold>();
    GetEntity().SetEulerAngles(engine::Vec3(0.f, 180.f, 0.f));
    if (MainCamera* camera = m_MainCamera.Get())
        camera->SetTarget(&GetEntity());
    if (engine::Entity* pivot = m_TutoArrowPivotTr.Get())
        pivot->SetActive(false);
    FSMManager::onGamePhaseChanged.Subscribe(this, [this](GamePhase _Old, GamePhase _New)
                                             { OnGamePhaseChanged(_Old, _New); });
}

// The flag only gates the arrow in Update; movement asks for the current phase itself. Reaching
// UPGRADE from a phase other than GAME leaves the flag as it was.
void Player::OnGamePhaseChanged(GamePhase, GamePhase _newPhase)
{
    // UPGRADE keeps the arrow following what it followed during GAME.
    if (_newPhase == GamePhase::GAME)
        m_IsPlaying = true;
    else if (_newPhase != GamePhase::UPGRADE)
        m_IsPlaying = false;
}

bool Player::IsPointerOverUIObject()
{
    engine::Scene* scene = engine::Scene::Loaded();
    return scene && engine::UIRaycaster::IsPointerOverUI(*scene);
}

// Without a phase manager the avatar stays put.
bool Player::PhaseAllowsMovement() const
{
    const FSMManager* fsm = FSMManager::Resolve(m_FSMManager);
    if (!fsm)
        return false;
    const GamePhase phase = fsm->CurrentPhase();
    return phase == GamePhase::GAME || phase == GamePhase::UPGRADE;
}

void Player::FixedUpdate()
{
    // A press that lands on the interface never starts a walk; one already under way goes on.
    if (!m_IsWalking && IsPointerOverUIObject())
        return;
    engine::Vec2 deflection(0.f);
    if (ProgressionView* view = ProgressionView::Instance())
        if (const VisualJoystick* joystick = view->m_Joystick.Get())
            deflection = joystick->GetJoystickPosition();
    const engine::Vec3 ground(deflection.x, 0.f, deflection.y);
    // The phase is tested at every step, so a phase change in the middle of a walk leads to Stand,
    // which stops the body even if the stick is still held.
    if (engine::Math::Magnitude(ground) > c_WalkThreshold && PhaseAllowsMovement())
        Walk(ground);
    else
        Stand();
}

// The animator fires triggers at once, so there is no pending trigger to reset before the next one.
void Player::Walk(engine::Vec3 _Ground)
{
    if (const TutoManager* tuto = TutoManager::Instance(); tuto && tuto->IsTutoOnGoing())
        if (TutoView* hand = TutoView::Instance(); hand && hand->IsHandGroupShowed())
            hand->ShowHand(false);
    // Walk runs at every fixed step, so the run trigger is fired only on the step that sets off.
    if (!m_IsWalking)
    {
        m_IsWalking = true;
        Fire(IsHoldingALuggage() ? m_BagageRunTrigger : m_RunTrigger);
    }
    GetEntity().SetRotation(engine::Math::LookRotation(_Ground));
    // The deflection keeps its length, so a half-pushed stick walks at half speed: (0.3, 0.4) has
    // length 0.5 and gives 3 units per second at m_Speed 6.
    if (engine::Rigidbody* body = m_RigidBody.Get())
        body->m_Velocity = _Ground * m_Speed;
}

void Player::Stand()
{
    // Only the step that ends a walk fires a trigger; later standing steps would otherwise restart
    // the idle animation.
    if (m_IsWalking)
        Fire(IsHoldingALuggage() ? m_IdleWithTrigger : m_IdleTrigger);
    m_IsWalking = false;
    // Cleared at every standing step, not just the first, so that a push from another body does
    // not leave the avatar drifting.
    if (engine::Rigidbody* body = m_RigidBody.Get())
        body->m_Velocity = engine::Vec3(0.f);
}

void Player::Fire(const std::string& _Trigger)
{
    if (engine::Animator* animator = m_Animator.Get())
        animator->SetTrigger(_Trigger);
}

void Player::Update()
{
    engine::Entity* pivot = m_TutoArrowPivotTr.Get();
    const engine::Entity* target = m_TutoArrowTarget.Get();
    if (!m_IsPlaying || !target || !pivot)
        return;
    const engine::Vec3 origin = GetEntity().GetPosition();
    engine::Vec3 towards = target->GetPosition() - origin;
    // Height is dropped so that the arrow stays level and its distance is measured on the ground.
    towards.y = 0.f;
    // A target straight above or below has no direction to normalize; the arrow then keeps its
    // last pose.
    if (engine::Math::Magnitude(towards) < engine::Math::c_Epsilon)
        return;
    towards = engine::Math::Normalized(towards);
    // 1 straight towards +z, 0 straight towards -z.
    const float t = (towards.z + 1.f) * 0.5f;
    // With the default range of 1 to 2, a target straight towards +z puts the arrow 2 units away,
    // one towards -z 1 unit, and one straight to the side, where t is 0.5, 1.5 units.
    const float distance = engine::Math::Lerp(m_TutoArrowDistRange.x, m_TutoArrowDistRange.y, t);
    pivot->SetPositionAndRotation(origin + towards * distance, engine::Math::LookRotation(towards));
}

// Only shows or hides the pivot; its position follows in Update, while m_IsPlaying is set.
void Player::SetArrowTutoTarget(engine::Entity* _Target)
{
    if (engine::Entity* pivot = m_TutoArrowPivotTr.Get())
        pivot->SetActive(_Target != nullptr);
    m_TutoArrowTarget = _Target;
}

void Player::EarnMoney(int _Amount)
{
    // The drop target may be none, when no zone has been entered yet or its entity is gone.
    if (PlayerGold* gold = m_Gold.Get())
        gold->GetCurrency(_Amount, m_CurrentDropZone.Get());
}

bool Player::CanHoldLuggage(int _Id) const
{
    LuggageManager* luggages = LuggageManager::Resolve(m_LuggageManager);
    return m_CurrLuggageId == -1 && m_LuggageHoldingPoint && luggages && luggages->GetLuggage(_Id);
}

bool Player::HoldLuggage(int _Id)
{
    // This test also guarantees the manager, the holding point and the piece, which is why the
    // lines below use all three without checking.
    if (!CanHoldLuggage(_Id))
        return false;
    LuggageManager* luggages = LuggageManager::Resolve(m_LuggageManager);
    engine::Entity* hands = m_LuggageHoldingPoint.Get();
    Luggage* luggage = luggages->GetLuggage(_Id);
    engine::Vec3 offset(0.f);
    engine::Vec3 angles(0.f);
    // A piece without a shape characteristic is held at the holding point itself, with no offset
    // or turn.
    if (const auto* shape = dynamic_cast<const LuggageShape*>(luggage->GetChara().Find("Chara_Shape")))
        shape->GetHoldPosAndRot(offset, angles);
    luggages->PlaceLuggage(*hands, offset, angles, _Id);
    // Walk and Stand fire only when the motion changes, so a piece picked up during a run needs
    // its own trigger here. DropLuggage does the reverse for the same reason.
    Fire(m_IsWalking ? m_BagageRunTrigger : m_IdleWithTrigger);
    m_CurrLuggageId = _Id;
    return true;
}

bool Player::DropLuggage()
{
    if (m_CurrLuggageId == -1)
        return false;
    // The manager needs the id, so it is told before the hands are marked empty.
    if (LuggageManager* luggages = LuggageManager::Resolve(m_LuggageManager))
        luggages->PlayerDropLuggage(m_CurrLuggageId);
    Fire(m_IsWalking ? m_RunTrigger : m_IdleTrigger);
    m_CurrLuggageId = -1;
    return true;
}

void Player::OnTriggerEnter(engine::Collider& _Other)
{
    const engine::Entity& volume = _Other.GetEntity();
    if (volume.CompareTag("UpgradeLine"))
        EnterUpgradeLine();
    else if (volume.CompareTag("DropZone"))
        EnterDropZone(_Other);
    else if (volume.CompareTag("NeedCurrency"))
        EnterNeedCurrency(_Other);
}

// Leaving a drop zone needs no handling: m_CurrentDropZone is kept on purpose, as later earnings
// still fly from it.
void Player::OnTriggerExit(engine::Collider& _Other)
{
    const engine::Entity& volume = _Other.GetEntity();
    if (volume.CompareTag("UpgradeLine"))
        ExitUpgradeLine();
    else if (volume.CompareTag("NeedCurrency"))
    {
        if (PlayerGold* gold = m_Gold.Get())
            gold->StopGiveCurrency();
    }
}

// Only acts during UPGRADE, so walking over the same volume in the middle of a day changes neither
// the camera nor the panel.
void Player::EnterUpgradeLine()
{
    if (!m_FSMManager || m_FSMManager->CurrentPhase() != GamePhase::UPGRADE)
        return;
    if (MainCamera* camera = m_MainCamera.Get())
    {
        camera->ChangeState(CameraState::UPGRADE_LINES, false);
        // The camera now follows the lines' target instead of the avatar; ExitUpgradeLine hands it
        // back.
        if (LineManager* lines = LineManager::Instance())
            camera->SetTarget(lines->GetUpgradeTarget());
    }
    // Refreshed before the panel is shown.
    if (IncrementalManager* incremental = IncrementalManager::Resolve(m_IncrementalManager))
        incremental->Refresh();
    if (UpgradeView* view = UpgradeView::Resolve(m_UpgradeView))
        view->ChangeUpgradeLinePanelVisibleState(true);
}

void Player::ExitUpgradeLine()
{
    if (!m_FSMManager || m_FSMManager->CurrentPhase() != GamePhase::UPGRADE)
        return;
    if (MainCamera* camera = m_MainCamera.Get())
    {
        camera->ChangeState(CameraState::IN_GAME, false);
        camera->SetTarget(&GetEntity());
    }
    if (UpgradeView* view = UpgradeView::Resolve(m_UpgradeView))
        view->ChangeUpgradeLinePanelVisibleState(false);
}

void Player::EnterNeedCurrency(engine::Collider& _Volume)
{
    // Every volume tagged "NeedCurrency" carries its zone's account, or sits under it.
    NeedCurrency* zone = _Volume.GetEntity().GetComponentInParent<NeedCurrency>();
    // OnTriggerExit ends the payment with StopGiveCurrency when the avatar walks out.
    if (PlayerGold* gold = m_Gold.Get(); gold && zone)
        gold->SendCurrency(*zone);
}

// One entry either drops or takes, not both: full hands return before the taking part. As this
// runs on entry only, an avatar whose piece was refused has to leave and come back to try again.
void Player::EnterDropZone(engine::Collider& _Volume)
{
    engine::Entity& volume = _Volume.GetEntity();
    DropZone* zone = volume.GetComponent<DropZone>();
    if (!zone)
        return;
    // Recorded before any drop, so that gold earned through that drop flies from this zone.
    if (engine::Entity* target = zone->m_DropTarget.Get())
        m_CurrentDropZone = target;
    if (IsHoldingALuggage())
    {
        // The zone's flight starts from the hands, so it goes first.
        const int carried = m_CurrLuggageId;
        // A refusal leaves the piece in the avatar's hands.
        if (zone->CanDropLuggage(carried))
        {
            zone->DropLuggage(carried);
            DropLuggage();
        }
        return;
    }
    // Tested before the zone lets go of its piece: a piece taken but not held would be lost.
    if (!zone->HasLuggage() || !zone->CanTakeLuggage() || !CanHoldLuggage(zone->m_LuggageId))
        return;
    PNJLine* line = volume.GetComponentInParent<PNJLine>();
    const int taken = zone->TakeLuggage();
    const TutoManager* tuto = TutoManager::Instance();
    if (tuto && tuto->IsTutoOnGoing() && line && line->m_LineIndex == 0)
    {
        line->TakeLuggage();
        tuto->GenerateRulePicto(taken);
    }
    HoldLuggage(taken);
}
