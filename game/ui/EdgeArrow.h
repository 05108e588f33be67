#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"

#include <string>

namespace engine
{
class Camera;
class Image;
class RectTransform;
class UIGroup;
} // namespace engine

// Shows, at the edge of the screen, the way to what the guidance arrow points at when that lies off
// the screen or under the interface: the arrow beside the avatar says where to go only once the target
// is in sight.
class EdgeArrow : public engine::Component
{
public:
    struct Placement
    {
        bool m_Shown = false;
        // In canvas units from the screen's middle.
        engine::Vec2 m_Position{0.f, 0.f};
        // The sprite pointing towards the target: "ui/ArrowLeft", "ui/ArrowRight", "ui/ArrowUp",
        // "ui/ArrowDown".
        std::string m_Sprite;
    };

    void Visit(engine::FieldVisitor& _Visitor) override;
    void Update() override;

    // Where the target seen at _Screen (canvas units from the screen's lower left; behind the camera
    // when _Behind) puts the arrow on a screen of _Size whose edges are covered by the insets.
    Placement Place(engine::Vec2 _Screen, bool _Behind, engine::Vec2 _Size, bool _BottomCovered) const;
    // The world point _World as _Camera shows it on a screen of _Size, in the same units; _Behind tells a
    // point behind the camera, whose direction the result still gives.
    static engine::Vec2 Project(const engine::Camera& _Camera, engine::Vec3 _World, engine::Vec2 _Size,
                                bool& _Behind);

    engine::Handle<engine::RectTransform> m_Arrow;
    engine::Handle<engine::Image> m_Picture;
    engine::Handle<engine::UIGroup> m_Group;
    // Distance of the arrow's middle from the screen's edge, in canvas units.
    float m_Margin = 110.f;
    // The top bar, always there, and the rule bar at the bottom while the day is played.
    float m_TopInset = 200.f;
    float m_BottomInset = 300.f;

private:
    void Hide();
};
