/*
 * Turns a press, its movement and its release into calls on the receiver found in Awake. Start and
 * end carry positions, while a move carries the change since the previous one, scaled by
 * m_Sensitivity. The position type decides the units of both.
 */
#include "game/CustomPackages/PositionController.h"

#include "engine/core/Entity.h"

void PositionController::Visit(engine::FieldVisitor& _Visitor)
{
    InputController::Visit(_Visitor);
    _Visitor.Field("m_Sensitivity", m_Sensitivity);
}

void PositionController::Awake()
{
    InputController::Awake();
    m_PositionController = InterfaceHandle<IPositionController>::On(GetEntity());
}

void PositionController::OnTouchDown()
{
    // Stored as the last position too, so that the first move is measured from the press.
    GetPos(m_LastPos);
    if (IPositionController* receiver = m_PositionController.Get())
        receiver->OnStartMove(m_LastPos);
}

void PositionController::OnTouch()
{
    GetPos(m_PosBuffer);
    if (IPositionController* receiver = m_PositionController.Get())
        receiver->OnMove((m_PosBuffer - m_LastPos) * m_Sensitivity);
    // Updated after the report, so each move is a step: going from 2 to 5 at sensitivity 2 reports
    // 6.
    m_LastPos = m_PosBuffer;
}

void PositionController::OnTouchUp()
{
    GetPos(m_PosBuffer);
    if (IPositionController* receiver = m_PositionController.Get())
        receiver->OnEndMove(m_PosBuffer);
}

void PositionController::GetPos(engine::Vec3& _Pos) const
{
    const engine::Vec3 touch = ReadTouchPosition();
    engine::Vec2 screen;
    switch (m_PositionType)
    {
    case PositionType::SCREEN:
        _Pos = engine::Vec3(touch.x, touch.y, 0.f);
        break;
    // On a 1000 by 500 screen with an aspect of 2, a touch at (500, 250) gives (0.5, 0.25).
    case PositionType::SCREEN_PERCENT:
        // Both axes over the same length, so that a drag keeps its shape.
        if (GetScreenSize(screen))
            _Pos = engine::Vec3(touch.x / screen.x, touch.y / (GetAspect() * screen.y), 0.f);
        break;
    case PositionType::WORLD:
        ScreenToWorld(engine::Vec3(touch.x, touch.y, GetDepth()), _Pos);
        break;
    }
}
