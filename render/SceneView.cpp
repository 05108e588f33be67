/*
 * Holds a viewpoint and derives matrices, axes and scale from it on demand. FromScene copies the
 * main camera's settings, or takes the fixed view from Fallback when there is no camera. The
 * caller supplies the aspect, which has to match the viewport drawn into or the picture is
 * stretched.
 */
#include "render/SceneView.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace render
{

using engine::Math;
using engine::Vec3;

engine::Mat4 SceneView::GetView() const
{
    // The camera's placement undone; its scale is fixed at 1, so view distances stay in world
    // units.
    return glm::inverse(Math::TRS(m_Position, m_Rotation, Vec3(1.f)));
}

engine::Mat4 SceneView::GetProjection() const
{
    return glm::perspective(m_FieldOfView * Math::c_Deg2Rad, m_Aspect, m_Near, m_Far);
}

Vec3 SceneView::GetRight() const
{
    return Math::Right(m_Rotation);
}

Vec3 SceneView::GetUp() const
{
    return Math::Up(m_Rotation);
}

Vec3 SceneView::GetForward() const
{
    return Math::Forward(m_Rotation);
}

float SceneView::PixelsPerUnit(float _Distance, float _Height) const
{
    // With a 60 degree field of view, distance 10 and a height of 1000 pixels, halfHeight is about
    // 5.77 and the result about 86.6. The 0.001 floor avoids dividing by zero at the camera.
    const float halfHeight = std::max(0.001f, _Distance) * std::tan(m_FieldOfView * Math::c_Deg2Rad * 0.5f);
    return _Height / (2.f * halfHeight);
}

SceneView SceneView::FromScene(const engine::Scene& _Scene, float _Aspect)
{
    const engine::Camera* camera = engine::Camera::Main(_Scene);
    if (!camera)
        return Fallback(_Aspect);
    SceneView view;
    view.m_Position = camera->GetEntity().GetPosition();
    view.m_Rotation = camera->GetEntity().GetRotation();
    view.m_FieldOfView = camera->m_FieldOfView;
    view.m_Near = camera->m_NearClipPlane;
    view.m_Far = camera->m_FarClipPlane;
    view.m_Aspect = _Aspect;
    return view;
}

SceneView SceneView::Fallback(float _Aspect)
{
    constexpr float c_Pitch = 55.f;
    const Vec3 target(6.25f, 0.f, 7.25f);
    const float halfWidth = 15.75f;
    const float halfDepth = 6.75f;
    SceneView view;
    view.m_FieldOfView = 40.f;
    view.m_Aspect = std::max(0.1f, _Aspect);
    view.m_Rotation = Math::Euler(c_Pitch, 0.f, 0.f);
    const float tanHalf = std::tan(view.m_FieldOfView * Math::c_Deg2Rad * 0.5f);
    // Far enough that the hall's width and depth both fit.
    const float byWidth = halfWidth / (tanHalf * view.m_Aspect);
    const float byDepth = halfDepth / tanHalf;
    // At aspect 1 the width decides: about 43.3 against 18.5 for the depth, so the distance is
    // about 45.3.
    const float distance = std::max(byWidth, byDepth) + 2.f;
    view.m_Position = target - view.GetForward() * distance;
    view.m_Near = 1.f;
    view.m_Far = distance * 3.f;
    return view;
}

} // namespace render
