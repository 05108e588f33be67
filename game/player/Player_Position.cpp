/*
 * Follows a drag with an entity: absolute positions at the press and the release, relative steps
 * in between, so the release position replaces whatever the summed offsets gave.
 */
#include "game/player/Player_Position.h"

#include "engine/core/Entity.h"

void Player_Position::Awake()
{
    m_Transform = &GetEntity();
}

void Player_Position::OnStartMove(engine::Vec3 _Pos)
{
    if (engine::Entity* transform = m_Transform.Get())
        transform->SetPosition(_Pos);
}

void Player_Position::OnMove(engine::Vec3 _Offset)
{
    if (engine::Entity* transform = m_Transform.Get())
        transform->Translate(_Offset);
}

void Player_Position::OnEndMove(engine::Vec3 _Pos)
{
    if (engine::Entity* transform = m_Transform.Get())
        transform->SetPosition(_Pos);
}
