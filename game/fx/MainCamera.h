#pragma once

#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/core/SingletonMB.h"
#include "game/fx/CameraState.h"

namespace engine
{
class Camera;
class Entity;
class FieldVisitor;
} // namespace engine

// The game camera: follows a target with an eased offset during play, frames the desk set while line
// upgrades are chosen and moves to a fixed viewpoint for the airport upgrade. Position and orientation
// ease in every state.
class MainCamera : public SingletonMB<MainCamera>
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void ChangeState(CameraState _CameraState, bool _Immediate);
    void SetTarget(engine::Entity* _Target);
    CameraState GetCameraState() const { return m_CameraState; }
    engine::Entity* GetTarget() const { return m_Target.Get(); }

    // Kept for other code; no operation here uses it.
    engine::Handle<engine::Camera> m_Camera;
    float m_LerpFactor = 4.f; // per second
    engine::Vec3 m_InGameOffset{0.f, 14.f, -8.5f};
    engine::Vec3 m_InGameRot{55.f, 0.f, 0.f};
    engine::Vec3 m_UpgradeLinesOffset{0.f, 15.f, -5.f};
    engine::Vec3 m_UpgradeLinesRot{65.f, 0.f, 0.f};
    engine::Vec3 m_UpgradeAirportPos{6.25f, 26.f, -8.f};
    engine::Vec3 m_UpgradeAirportRot{60.f, 0.f, 0.f};
    // Set directly by the avatar when it enters the desk set's upgrade volume.
    CameraState m_CameraState = CameraState::IN_GAME;
    engine::Vec3 m_PosOffset{0.f, 0.f, 0.f};
    engine::Handle<engine::Entity> m_Target;

private:
    // False without a target, which leaves the position alone.
    bool TargetPosition(engine::Vec3& _Position) const;
    void Jump(engine::Vec3 _Position, engine::Vec3 _Rot);
};
