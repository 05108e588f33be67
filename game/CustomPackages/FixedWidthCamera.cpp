/*
 * Converts a fixed horizontal angle into the vertical field of view of a camera. Awake runs
 * Refresh once, then Update compares the current aspect with the one Refresh stored and runs it
 * again on a difference.
 */
#include "game/CustomPackages/FixedWidthCamera.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"

#include <cmath>

void FixedWidthCamera::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_HorizontalFOV", m_HorizontalFOV);
    _Visitor.Field("m_Camera", m_Camera);
}

void FixedWidthCamera::Refresh()
{
    // A camera already set, for instance from content, wins; the search on this entity only fills
    // an empty handle.
    if (!m_Camera)
        m_Camera = GetEntity().GetComponent<engine::Camera>();
    engine::Camera* camera = m_Camera.Get();
    if (!camera)
    {
        engine::Log::Error(c_NoCameraMessage);
        return;
    }
    m_Aspect = ScreenAspect(*camera);
    camera->m_FieldOfView = calcVertivalFOV(m_HorizontalFOV, m_Aspect);
}

void FixedWidthCamera::Update()
{
    // Without a camera the creation already said so; nothing to follow.
    const engine::Camera* camera = m_Camera.Get();
    // A new m_HorizontalFOV alone is not noticed here; it takes effect at the next Refresh.
    if (camera && ScreenAspect(*camera) != m_Aspect)
        Refresh();
}

float FixedWidthCamera::ScreenAspect(const engine::Camera& _Camera) const
{
    // The main camera's shape is the screen's; without one, this camera's is the same screen.
    const engine::Camera* main = engine::Camera::Main(GetScene());
    return (main ? main : &_Camera)->GetAspect();
}

float FixedWidthCamera::calcVertivalFOV(float hFOVInDeg, float aspectRatio)
{
    // The half-angle tangent scales with the aspect: 60 degrees at aspect 0.5 gives 0.577 / 0.5 =
    // 1.155, so about 98.2 degrees vertically.
    const float hFOVInRads = hFOVInDeg * 0.017453292f;
    return 2.f * std::atan(std::tan(hFOVInRads * 0.5f) / aspectRatio) * 57.29578f;
}
