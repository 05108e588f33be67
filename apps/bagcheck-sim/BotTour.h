#pragma once

#include "engine/core/Handle.h"

#include <cstddef>
#include <vector>

namespace engine
{
class Collider;
class Random;
} // namespace engine

// A walk through some trigger volumes in random order, one after the other, each given a while to be
// reached: a volume out of reach or switched off is passed over.
class BotTour
{
public:
    static constexpr double c_SecondsPerVolume = 8.0;

    // Shuffles _Volumes into the tour; _Now starts the first volume's time.
    void Start(const std::vector<engine::Collider*>& _Volumes, engine::Random& _Random, double _Now);
    // The volume to walk into now, none once the tour is over; moves on past one that is switched off
    // or whose time ran out.
    const engine::Collider* Current(double _Now);
    // The current volume was reached: on to the next.
    void Advance(double _Now);
    // Ends the tour where it is.
    void Finish() { m_Next = m_Volumes.size(); }
    void Reset();

    bool IsStarted() const { return m_Started; }
    bool IsOver() const { return m_Started && m_Next >= m_Volumes.size(); }

private:
    std::vector<engine::Handle<engine::Collider>> m_Volumes;
    std::size_t m_Next = 0;
    double m_Since = 0.0;
    bool m_Started = false;
};
