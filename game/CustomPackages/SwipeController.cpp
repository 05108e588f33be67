/*
 * Follows the horizontal part of a drag as a single number and reports it to the receiver found in
 * Awake. The press and release report where the pointer is; between them each move reports the
 * scaled change since the one before.
 */
#include "game/CustomPackages/SwipeController.h"

#include "engine/core/Entity.h"

void SwipeController::Visit(engine::FieldVisitor& _Visitor)
{
    InputController::Visit(_Visitor);
    _Visitor.Field("m_Sensitivity", m_Sensitivity);
}

void SwipeController::Awake()
{
    InputController::Awake();
    m_SwipeController = InterfaceHandle<ISwipeController>::On(GetEntity());
    // GetPos can leave its argument untouched, so these start from a known value.
    m_LastPos = 0.f;
    m_Pos = 0.f;
    m_PosBuffer = engine::Vec3(0.f);
}

void SwipeController::OnTouchDown()
{
    GetPos(m_LastPos);
    if (ISwipeController* receiver = m_SwipeController.Get())
        receiver->OnStartMove(m_LastPos);
}

void SwipeController::OnTouch()
{
    GetPos(m_Pos);
    if (ISwipeController* receiver = m_SwipeController.Get())
        receiver->OnMove(m_Sensitivity * (m_Pos - m_LastPos));
    // Moves are steps, not totals: x at 100, 110 and 125 with sensitivity 1 reports 10, then 15.
    m_LastPos = m_Pos;
}

void SwipeController::OnTouchUp()
{
    GetPos(m_Pos);
    if (ISwipeController* receiver = m_SwipeController.Get())
        receiver->OnEndMove(m_Pos);
}

void SwipeController::GetPos(float& _Pos)
{
    const engine::Vec3 touch = ReadTouchPosition();
    engine::Vec2 screen;
    engine::Vec3 world;
    switch (m_PositionType)
    {
    case PositionType::SCREEN:
        _Pos = touch.x;
        break;
    // A share of the screen's width: x of 270 on a width of 1080 gives 0.25.
    case PositionType::SCREEN_PERCENT:
        if (GetScreenSize(screen))
            _Pos = touch.x / screen.x;
        break;
    case PositionType::WORLD:
        // The bottom row of the screen, at the object's depth: only the world x is wanted.
        m_PosBuffer = engine::Vec3(touch.x, 0.f, GetDepth());
        if (ScreenToWorld(m_PosBuffer, world))
            _Pos = world.x;
        break;
    }
}
