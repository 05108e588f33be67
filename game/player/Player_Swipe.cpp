/*
 * Adds each horizontal drag offset to a position kept since Awake and writes the whole position
 * back, so a change made to the entity's position elsewhere is overwritten by the next drag.
 */
#include "game/player/Player_Swipe.h"

#include "engine/core/Entity.h"

void Player_Swipe::Awake()
{
    m_Transform = &GetEntity();
    m_PosBuffer = GetEntity().GetPosition();
}

void Player_Swipe::OnMove(float _Offset)
{
    m_PosBuffer.x += _Offset;
    if (engine::Entity* transform = m_Transform.Get())
        transform->SetPosition(m_PosBuffer);
}
