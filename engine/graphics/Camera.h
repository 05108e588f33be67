#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace engine
{

class Scene;

// A perspective camera, as data: the renderer draws through the main one. It sees along its entity's
// +Z with its +Y up, and its view fills the screen, so its aspect is the screen's.
class Camera : public Component
{
public:
    static constexpr const char* c_MainCameraTag = "MainCamera";

    void Visit(FieldVisitor& _Visitor) override;

    // Width over height of the scene's screen; 1 while the screen has no size.
    float GetAspect() const;
    // A screen pixel (x, y with y up) seen _ScreenPoint.z world units in front of the camera (its
    // depth along the view axis), as a world point. The entity's scale is not used.
    Vec3 ScreenToWorldPoint(Vec3 _ScreenPoint) const;

    // The first enabled camera on an active entity tagged c_MainCameraTag, in scene order; none without.
    static Camera* Main(const Scene& _Scene);

    // Vertical, in degrees.
    float m_FieldOfView = 60.f;
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000.f;
};

} // namespace engine
