/*
 * Moves the entity to each tapped position, and does nothing when the handle yields no entity.
 */
#include "game/player/Player_Tap.h"

#include "engine/core/Entity.h"

void Player_Tap::Awake()
{
    m_Transform = &GetEntity();
}

void Player_Tap::OnTap(engine::Vec3 _Pos)
{
    if (engine::Entity* transform = m_Transform.Get())
        transform->SetPosition(_Pos);
}
