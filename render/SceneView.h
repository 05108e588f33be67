#pragma once

#include "engine/math/MathTypes.h"

namespace engine
{
class Scene;
}

namespace render
{

// Where the scene is seen from this frame: the main camera, or without one a fixed portrait view over
// the hall, looking down from the south.
struct SceneView
{
    engine::Vec3 m_Position{0.f, 0.f, 0.f};
    engine::Quat m_Rotation{1.f, 0.f, 0.f, 0.f};
    float m_FieldOfView = 60.f;
    float m_Near = 0.3f;
    float m_Far = 1000.f;
    float m_Aspect = 1.f;

    engine::Mat4 GetView() const;
    engine::Mat4 GetProjection() const;
    engine::Mat4 GetViewProjection() const { return GetProjection() * GetView(); }
    engine::Vec3 GetRight() const;
    engine::Vec3 GetUp() const;
    engine::Vec3 GetForward() const;
    // Pixels per world unit at _Distance in front of the camera, for a viewport _Height pixels tall.
    float PixelsPerUnit(float _Distance, float _Height) const;

    static SceneView FromScene(const engine::Scene& _Scene, float _Aspect);
    // The fixed view framing the hall's x -9..21.5 and z 0.5..14 at _Aspect.
    static SceneView Fallback(float _Aspect);
};

} // namespace render
