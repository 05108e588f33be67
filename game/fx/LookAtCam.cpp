/*
 * Finds the main camera once on waking and aligns the object with its viewing axis each frame;
 * without a camera the rotation is left alone.
 */
#include "game/fx/LookAtCam.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Math.h"

void LookAtCam::Awake()
{
    if (engine::Camera* camera = engine::Camera::Main(GetScene()))
        m_CameraTr = &camera->GetEntity();
}

void LookAtCam::Update()
{
    const engine::Entity* camera = m_CameraTr.Get();
    if (!camera)
        return;
    engine::Entity& entity = GetEntity();
    const engine::Vec3 d = engine::Math::Normalized(entity.GetPosition() - camera->GetPosition());
    // Keeping only the part of d along the viewing axis makes labels at the screen's edge parallel
    // to those in the centre.
    const engine::Vec3 v = engine::Math::Project(d, camera->GetForward());
    // Level with the camera v is zero, which gives the identity.
    entity.SetRotation(engine::Math::LookRotation(v));
}
