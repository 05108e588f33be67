/*
 * Moves the camera according to one state. In play it follows the target at an offset that eases
 * to the configured one; in the upgrade states it eases to a spot relative to the target or to a
 * fixed place. ChangeState can place the camera at once, or just store the state and let Update
 * glide there. Taking a new target, or returning to play gradually, measures the offset from where
 * the camera stands, so that following starts without a jump.
 */
#include "game/fx/MainCamera.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Math.h"

void MainCamera::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Camera", m_Camera);
    _Visitor.Field("m_LerpFactor", m_LerpFactor);
    _Visitor.Field("m_InGameOffset", m_InGameOffset);
    _Visitor.Field("m_InGameRot", m_InGameRot);
    _Visitor.Field("m_UpgradeLinesOffset", m_UpgradeLinesOffset);
    _Visitor.Field("m_UpgradeLinesRot", m_UpgradeLinesRot);
    _Visitor.Field("m_UpgradeAirportPos", m_UpgradeAirportPos);
    _Visitor.Field("m_UpgradeAirportRot", m_UpgradeAirportRot);
}

void MainCamera::Awake()
{
    m_PosOffset = m_InGameOffset;
    GetEntity().SetRotation(engine::Math::Euler(m_InGameRot));
}

void MainCamera::Start()
{
    // Every object has been created by now, so the avatar has made itself the target.
    ChangeState(CameraState::IN_GAME, true);
}

void MainCamera::ChangeState(CameraState _CameraState, bool _Immediate)
{
    engine::Vec3 target;
    const bool hasTarget = TargetPosition(target);
    switch (_CameraState)
    {
    // Without _Immediate nothing moves here: storing the state is enough, as Update eases towards
    // the new place.
    case CameraState::UPGRADE_AIRPORT:
        if (_Immediate)
            Jump(m_UpgradeAirportPos, m_UpgradeAirportRot);
        break;
    case CameraState::UPGRADE_LINES:
        // The place depends on the target, so without one only the rotation can be set.
        if (_Immediate && hasTarget)
            Jump(target + m_UpgradeLinesOffset, m_UpgradeLinesRot);
        else if (_Immediate)
            GetEntity().SetRotation(engine::Math::Euler(m_UpgradeLinesRot));
        break;
    case CameraState::IN_GAME:
        if (_Immediate && hasTarget)
            Jump(target + m_PosOffset, m_InGameRot);
        else if (_Immediate)
            GetEntity().SetRotation(engine::Math::Euler(m_InGameRot));
        else if (hasTarget)
            // The following starts from where the camera is.
            m_PosOffset = GetEntity().GetPosition() - target;
        break;
    }
    m_CameraState = _CameraState;
}

void MainCamera::SetTarget(engine::Entity* _Target)
{
    m_Target = _Target;
    // With the camera at (0, 10, -8) and the target at (0, 0, 2), the offset becomes (0, 10, -10).
    // Clearing the target keeps the last offset.
    if (_Target)
        m_PosOffset = GetEntity().GetPosition() - _Target->GetPosition();
}

void MainCamera::Update()
{
    // The share of the remaining way covered this frame: a factor of 5 and a frame of 0.02 s give
    // 0.1. The clamp keeps a long frame from overshooting the goal.
    const float a = engine::Math::Clamp01(GetScene().GetTime().GetDeltaTime() * m_LerpFactor);
    engine::Entity& entity = GetEntity();
    engine::Vec3 target;
    const bool hasTarget = TargetPosition(target);
    // The play rotation is the default goal; the two upgrade states replace it below.
    engine::Vec3 goalRot = m_InGameRot;
    switch (m_CameraState)
    {
    case CameraState::UPGRADE_AIRPORT:
        entity.SetPosition(entity.GetPosition() + (m_UpgradeAirportPos - entity.GetPosition()) * a);
        goalRot = m_UpgradeAirportRot;
        break;
    case CameraState::UPGRADE_LINES:
        if (hasTarget)
            entity.SetPosition(entity.GetPosition() +
                               (target + m_UpgradeLinesOffset - entity.GetPosition()) * a);
        goalRot = m_UpgradeLinesRot;
        break;
    case CameraState::IN_GAME:
        // Rigidly attached to the target while the offset eases to the play offset.
        m_PosOffset += (m_InGameOffset - m_PosOffset) * a;
        // Without a target the camera holds its position, while the offset above still eases.
        if (hasTarget)
            entity.SetPosition(target + m_PosOffset);
        break;
    }
    // Rotation eases in every state with the same share as the movement, so both settle together.
    entity.SetRotation(engine::Math::Nlerp(entity.GetRotation(), engine::Math::Euler(goalRot), a));
}

// Leaves _Position untouched when it returns false, so callers must test the result before using
// it.
bool MainCamera::TargetPosition(engine::Vec3& _Position) const
{
    const engine::Entity* target = m_Target.Get();
    if (!target)
        return false;
    _Position = target->GetPosition();
    return true;
}

void MainCamera::Jump(engine::Vec3 _Position, engine::Vec3 _Rot)
{
    GetEntity().SetPositionAndRotation(_Position, engine::Math::Euler(_Rot));
}
