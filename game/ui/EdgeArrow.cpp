/*
 * Each frame, projects the player's arrow target onto the canvas and, when it lies outside the
 * free area or behind the camera, puts a direction picture on that area's border. Project answers
 * in canvas units from the lower left corner; Place takes those and answers in units from the
 * screen's middle, as the arrow's anchored position expects. Hiding only sets the group's opacity
 * to 0.
 */
#include "game/ui/EdgeArrow.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGroup.h"
#include "game/core/FSMManager.h"
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

void EdgeArrow::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Arrow", m_Arrow);
    _Visitor.Field("m_Picture", m_Picture);
    _Visitor.Field("m_Group", m_Group);
    _Visitor.Field("m_Margin", m_Margin);
    _Visitor.Field("m_TopInset", m_TopInset);
    _Visitor.Field("m_BottomInset", m_BottomInset);
}

void EdgeArrow::Update()
{
    const FSMManager* fsm = FSMManager::Instance();
    // Without a phase manager the main menu is assumed, a phase in which the arrow stays hidden.
    const GamePhase phase = fsm ? fsm->CurrentPhase() : GamePhase::MAIN_MENU;
    const Player* player = Player::Instance();
    const engine::Entity* target = player ? player->GetArrowTutoTarget() : nullptr;
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    engine::RectTransform* arrow = m_Arrow.Get();
    const engine::Canvas* canvas = arrow ? arrow->GetCanvas() : nullptr;
    if (!target || !camera || !canvas || (phase != GamePhase::GAME && phase != GamePhase::UPGRADE))
    {
        Hide();
        return;
    }
    const engine::Vec2 size = canvas->GetSize();
    bool behind = false;
    const engine::Vec2 seen = Project(*camera, target->GetPosition(), size, behind);
    // The bottom inset counts only in the GAME phase; in UPGRADE the free area reaches down to the
    // margin.
    const Placement placement = Place(seen, behind, size, phase == GamePhase::GAME);
    if (!placement.m_Shown)
    {
        Hide();
        return;
    }
    arrow->m_AnchoredPosition = placement.m_Position;
    if (engine::Image* picture = m_Picture.Get())
        picture->m_Sprite = placement.m_Sprite;
    if (engine::UIGroup* group = m_Group.Get())
        group->m_Alpha = 1.f;
}

void EdgeArrow::Hide()
{
    if (engine::UIGroup* group = m_Group.Get())
        group->m_Alpha = 0.f;
}

engine::Vec2 EdgeArrow::Project(const engine::Camera& _Camera, engine::Vec3 _World, engine::Vec2 _Size,
                                bool& _Behind)
{
    const engine::Entity& eye = _Camera.GetEntity();
    // The inverse rotation brings the offset into the camera's own axes, where z is the depth
    // ahead.
    const engine::Vec3 local =
        engine::Math::Rotate(glm::inverse(eye.GetRotation()), _World - eye.GetPosition());
    const float tanHalf = std::tan(_Camera.m_FieldOfView * engine::Math::c_Deg2Rad * 0.5f);
    const float aspect = _Size.y > 0.f ? _Size.x / _Size.y : 1.f;
    _Behind = local.z <= 1e-3f;
    // Behind the camera only the direction counts: pushed far out, it lands past an edge.
    const float depth = _Behind ? 1e-3f : local.z;
    // Depth is positive even for a point behind, so x and y keep their signs and still tell left
    // from right and up from down. The aspect ratio widens x only, since the field of view is used
    // as the vertical one.
    const engine::Vec2 ndc(local.x / (depth * tanHalf * aspect), local.y / (depth * tanHalf));
    // Maps -1..1 to 0..size: 0.5 across a width of 1000 lands at 750.
    return (ndc * 0.5f + engine::Vec2(0.5f)) * _Size;
}

EdgeArrow::Placement EdgeArrow::Place(engine::Vec2 _Screen, bool _Behind, engine::Vec2 _Size,
                                      bool _BottomCovered) const
{
    Placement placement;
    const float bottom = (_BottomCovered ? m_BottomInset : 0.f);
    const engine::Vec2 low(m_Margin, bottom + m_Margin);
    const engine::Vec2 high(_Size.x - m_Margin, _Size.y - m_TopInset - m_Margin);
    const bool inside =
        _Screen.x >= low.x && _Screen.x <= high.x && _Screen.y >= low.y && _Screen.y <= high.y;
    // The size tests catch insets that leave no free area. With the default values and the bottom
    // covered, low.y is 410 and high.y is the height minus 310, so a height of 720 or less shows
    // no arrow.
    if ((inside && !_Behind) || high.x <= low.x || high.y <= low.y)
        return placement;
    // From the middle of the free area towards the target, up to the first edge met.
    const engine::Vec2 middle = (low + high) * 0.5f;
    const engine::Vec2 half = (high - low) * 0.5f;
    engine::Vec2 way = _Screen - middle;
    // A target behind the camera can land exactly on the middle and give no direction; down is
    // then chosen.
    if (std::abs(way.x) < 1e-6f && std::abs(way.y) < 1e-6f)
        way = engine::Vec2(0.f, -1.f);
    // The factor that stretches the way to a side edge. The huge fallback makes an axis without
    // movement lose the minimum below. With half (400, 300) and way (800, 300), the factors are
    // 0.5 and 1, so the arrow stops at (400, 150) from the middle, on the right edge.
    const float alongX = std::abs(way.x) > 1e-6f ? half.x / std::abs(way.x) : 1e9f;
    const float alongY = std::abs(way.y) > 1e-6f ? half.y / std::abs(way.y) : 1e9f;
    const float reach = std::min(alongX, alongY);
    placement.m_Shown = true;
    // Taking off half the screen changes the origin from the lower left corner to the screen's
    // middle, which unequal insets make different from the free area's middle.
    placement.m_Position = middle + way * reach - _Size * 0.5f;
    // The edge met first picks the picture; an exact corner counts as top or bottom.
    if (alongX < alongY)
        placement.m_Sprite = way.x < 0.f ? "ui/ArrowLeft" : "ui/ArrowRight";
    else
        placement.m_Sprite = way.y < 0.f ? "ui/ArrowDown" : "ui/ArrowUp";
    return placement;
}
