/*
 * Works out one point when a press begins and sends it to the receiver found in Awake. When no
 * point can be had, no tap is reported.
 */
#include "game/CustomPackages/TapController.h"

#include "engine/core/Entity.h"

void TapController::Awake()
{
    InputController::Awake();
    m_TapController = InterfaceHandle<ITapController>::On(GetEntity());
}

void TapController::OnTouchDown()
{
    engine::Vec3 point;
    if (!GetTapPoint(point))
        return;
    if (ITapController* receiver = m_TapController.Get())
        receiver->OnTap(point);
}

bool TapController::GetTapPoint(engine::Vec3& _Point)
{
    const engine::Vec3 touch = ReadTouchPosition();
    engine::Vec2 screen;
    switch (m_PositionType)
    {
    case PositionType::SCREEN:
        m_PosBuffer = engine::Vec3(touch.x, touch.y, 0.f);
        _Point = m_PosBuffer;
        return true;
    case PositionType::SCREEN_PERCENT:
        if (!GetScreenSize(screen))
            return false;
        // Each axis is divided by its own size, unlike in PositionController: (500, 250) on a 1000
        // by 500 screen gives (0.5, 0.5), so equal values on both axes need not be equal
        // distances.
        m_PosBuffer = engine::Vec3(touch.x / screen.x, touch.y / screen.y, 0.f);
        _Point = m_PosBuffer;
        return true;
    case PositionType::WORLD:
        m_PosBuffer = engine::Vec3(touch.x, touch.y, GetDepth());
        return ScreenToWorld(m_PosBuffer, _Point);
    }
    return false;
}
