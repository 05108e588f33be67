#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Camera;
class FieldVisitor;
} // namespace engine

// Keeps the width of the scene seen the same on screens of any shape: the camera's vertical field of
// view is derived from a fixed horizontal one when the component is created, and again whenever the
// screen changes shape (a resized window, full screen, a turned phone).
class FixedWidthCamera : public engine::Component
{
public:
    static constexpr const char* c_NoCameraMessage = "This script must be place on the camera";

    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override { Refresh(); }
    void Update() override;

    void Refresh();
    // Degrees in and out; _AspectRatio is width over height.
    static float calcVertivalFOV(float hFOVInDeg, float aspectRatio);

    float m_HorizontalFOV = 60.f;
    engine::Handle<engine::Camera> m_Camera;

private:
    float ScreenAspect(const engine::Camera& _Camera) const;

    // The screen shape of the last refresh; 0 before the first.
    float m_Aspect = 0.f;
};
