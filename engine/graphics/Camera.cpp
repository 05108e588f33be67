/*
 * Maps screen pixels to world points and finds the scene's main camera. The screen size is read
 * from the scene's input on each call, so a resize takes effect at once. Fallback values of 1 keep
 * a screen without a size from causing a division by zero.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

#include <cmath>

namespace engine
{

void Camera::Visit(FieldVisitor& _Visitor)
{
    _Visitor.Field("m_FieldOfView", m_FieldOfView);
    _Visitor.Field("m_NearClipPlane", m_NearClipPlane);
    _Visitor.Field("m_FarClipPlane", m_FarClipPlane);
}

float Camera::GetAspect() const
{
    const Vec2 screen = GetScene().GetInput().GetScreenSize();
    return (screen.x > 0.f && screen.y > 0.f) ? screen.x / screen.y : 1.f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 _ScreenPoint) const
{
    const Vec2 screen = GetScene().GetInput().GetScreenSize();
    const Vec2 size(screen.x > 0.f ? screen.x : 1.f, screen.y > 0.f ? screen.y : 1.f);
    // -1..1 across the screen, then spread over the view's half extents at that depth.
    const Vec2 ndc = Vec2(_ScreenPoint.x, _ScreenPoint.y) / size * 2.f - Vec2(1.f);
    // At 60 degrees and depth 10 the half height is 10 * tan(30) = 5.77. On a 1080 x 1920 screen
    // the half width is 5.77 * 0.5625 = 3.25, so pixel (1080, 1920) maps to view (3.25, 5.77, 10).
    const float halfHeight = _ScreenPoint.z * std::tan(m_FieldOfView * Math::c_Deg2Rad * 0.5f);
    const Vec3 view(ndc.x * halfHeight * GetAspect(), ndc.y * halfHeight, _ScreenPoint.z);
    const Entity& entity = GetEntity();
    return entity.GetPosition() + Math::Rotate(entity.GetRotation(), view);
}

Camera* Camera::Main(const Scene& _Scene)
{
    for (Camera* camera : _Scene.FindObjectsOfType<Camera>())
        if (camera->IsEnabled() && camera->GetEntity().CompareTag(c_MainCameraTag))
            return camera;
    return nullptr;
}

} // namespace engine
