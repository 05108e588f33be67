#include "engine/input/Input.h"

namespace engine
{

void Input::PressPrimary(Vec2 _Position)
{
    m_Pointer = _Position;
    m_PendingDown = true;
    m_PendingHeld = true;
}

void Input::MovePointer(Vec2 _Position)
{
    m_Pointer = _Position;
}

void Input::ReleasePrimary(Vec2 _Position)
{
    m_Pointer = _Position;
    m_PendingUp = true;
    m_PendingHeld = false;
}

void Input::Sample()
{
    // A press and a release between two frames still show as a down and an up in the same frame.
    m_Down = m_PendingDown;
    m_Up = m_PendingUp;
    m_Held = m_PendingHeld;
    m_KeysDown = m_PendingKeys;
    m_PendingDown = false;
    m_PendingUp = false;
    m_PendingKeys = 0;
}

} // namespace engine
