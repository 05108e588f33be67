/*
 * Holds a shuffled list of volumes and a position in it; Current moves that position past unusable
 * entries, so asking can change the tour.
 */
#include "BotTour.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"

#include <utility>

void BotTour::Start(const std::vector<engine::Collider*>& _Volumes, engine::Random& _Random, double _Now)
{
    m_Volumes.assign(_Volumes.begin(), _Volumes.end());
    // Fisher-Yates with the bot's own draws, so that a seed plays the same tour.
    for (std::size_t i = m_Volumes.size(); i > 1; --i)
        std::swap(m_Volumes[i - 1],
                  m_Volumes[static_cast<std::size_t>(_Random.Range(0, static_cast<int>(i)))]);
    m_Next = 0;
    m_Since = _Now;
    m_Started = true;
}

const engine::Collider* BotTour::Current(double _Now)
{
    // Advance restarts the clock, so a volume that timed out at 8 s leaves the next its full 8 s,
    // while switched-off ones are all skipped in one call.
    while (m_Next < m_Volumes.size())
    {
        const engine::Collider* volume = m_Volumes[m_Next].Get();
        if (volume && volume->IsActiveAndEnabled() && _Now - m_Since < c_SecondsPerVolume)
            return volume;
        Advance(_Now);
    }
    return nullptr;
}

void BotTour::Advance(double _Now)
{
    ++m_Next;
    m_Since = _Now;
}

void BotTour::Reset()
{
    m_Volumes.clear();
    m_Next = 0;
    // With this false, IsOver is false too, although the list is empty.
    m_Started = false;
}
