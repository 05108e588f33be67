/*
 * Stores the creation time in Awake and compares the elapsed time with the delay on each update.
 */
#include "game/fx/SelfDestroy.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

void SelfDestroy::Awake()
{
    m_Time = GetScene().GetTime().GetTime();
}

void SelfDestroy::Update()
{
    if (GetScene().GetTime().GetTime() - m_Time > m_Delay)
        GetEntity().Destroy();
}
