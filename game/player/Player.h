#pragma once

#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/core/GamePhase.h"
#include "game/core/SingletonMB.h"

#include <string>

namespace engine
{
class Animator;
class Collider;
class Entity;
class FieldVisitor;
class Rigidbody;
} // namespace engine

class DropZone;
class FSMManager;
class IncrementalManager;
class LuggageManager;
class MainCamera;
class PlayerGold;
class UpgradeView;

// The avatar the player steers with the joystick. It carries at most one piece of luggage and deals
// with the world only through the trigger volumes it walks into, told apart by their tags.
class Player : public SingletonMB<Player>
{
public:
    // Joystick deflections up to this length leave the avatar standing.
    static constexpr float c_WalkThreshold = 0.2f;

    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& _Other) override;
    void OnTriggerExit(engine::Collider& _Other) override;

    bool IsHoldingALuggage() const { return m_CurrLuggageId >= 0; }
    int GetCurrLuggageId() const { return m_CurrLuggageId; }
    bool IsWalking() const { return m_IsWalking; }
    // Coins of earned gold fly from the last drop target the avatar entered.
    void EarnMoney(int _Amount);
    // Empty hands, a holding point and a piece of that id.
    bool CanHoldLuggage(int _Id) const;
    // False, changing nothing, unless CanHoldLuggage.
    bool HoldLuggage(int _Id);
    // False with empty hands; the piece keeps its world position.
    bool DropLuggage();
    // Shows the arrow pointing at _Target, or hides it for none.
    void SetArrowTutoTarget(engine::Entity* _Target);
    engine::Entity* GetArrowTutoTarget() const { return m_TutoArrowTarget.Get(); }
    engine::Entity* GetCurrentDropZone() const { return m_CurrentDropZone.Get(); }
    static bool IsPointerOverUIObject();

    void OnGamePhaseChanged(GamePhase _oldPhase, GamePhase _newPhase);

    float m_Speed = 6.f; // world units per second at full deflection
    engine::Handle<engine::Rigidbody> m_RigidBody;
    engine::Handle<engine::Entity> m_LuggageHoldingPoint;
    engine::Handle<PlayerGold> m_Gold; // the coin animator; the avatar's own when not authored
    engine::Handle<engine::Entity> m_TutoArrowPivotTr;
    engine::Vec2 m_TutoArrowDistRange{1.f, 2.f}; // arrow distance from the avatar: x near, y far
    engine::Handle<engine::Animator> m_Animator;
    std::string m_IdleTrigger = "Idle";
    std::string m_IdleWithTrigger = "IdleWith";
    std::string m_BagageRunTrigger = "BagageRun";
    std::string m_RunTrigger = "Run";
    int m_CurrLuggageId = -1;
    bool m_IsPlaying = false;
    bool m_IsWalking = false;
    engine::Handle<engine::Entity> m_TutoArrowTarget;
    engine::Handle<FSMManager> m_FSMManager;
    engine::Handle<IncrementalManager> m_IncrementalManager;
    engine::Handle<UpgradeView> m_UpgradeView;
    engine::Handle<MainCamera> m_MainCamera;
    engine::Handle<LuggageManager> m_LuggageManager;
    engine::Handle<engine::Entity> m_CurrentDropZone;

private:
    bool PhaseAllowsMovement() const;
    void Walk(engine::Vec3 _Ground);
    void Stand();
    void Fire(const std::string& _Trigger);
    void EnterDropZone(engine::Collider& _Volume);
    void EnterNeedCurrency(engine::Collider& _Volume);
    void EnterUpgradeLine();
    void ExitUpgradeLine();
};
