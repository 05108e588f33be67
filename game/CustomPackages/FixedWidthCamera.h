#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Camera;
class FieldVisitor;
} // namespace engine

// Keeps the width of the scene seen the same on screens of any shape: the camera's vertical field of
// view is derived from a fixed horizontal one, once, when the component is created.
class FixedWidthCamera : public engine::Component
{
public:
    static constexpr const char* c_NoCameraMessage = "This script must be place on the camera";

    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override { Refresh(); }

    void Refresh();
    // Degrees in and out; _AspectRatio is width over height.
    static float calcVertivalFOV(float hFOVInDeg, float aspectRatio);

    float m_HorizontalFOV = 60.f;
    engine::Handle<engine::Camera> m_Camera;
};
