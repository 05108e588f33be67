#pragma once

#include "Bot.h"
#include "SimWorld.h"

#include "engine/store/MemoryKeyValueStore.h"
#include "game/core/FSMManager.h"

#include <functional>
#include <memory>

namespace bagcheck_sim_test
{

// The game scene as the simulator builds it, on a store kept in memory, played by the bot a frame at
// a time.
class SimDayRig
{
public:
    static constexpr float c_Frame = 1.f / 60.f;

    SimDayRig() : m_World(BAGCHECK_CONTENT_DIR, m_Store) {}

    engine::MemoryKeyValueStore& Store() { return m_Store; }
    engine::Scene& Scene() { return m_World.m_Scene; }
    SimWorld& World() { return m_World; }

    bool Load(double _Accuracy, std::uint64_t _Seed, BotHabits _Habits = {})
    {
        m_World.m_Scene.GetRandom().SetSeed(_Seed);
        m_Bot = std::make_unique<Bot>(m_World.m_Scene, _Accuracy, _Seed, _Habits);
        return m_World.m_Scene.LoadSceneNow("Game");
    }

    // Plays frames until _Done holds, at most _Seconds of game time; whether it came to hold.
    bool PlayUntil(const std::function<bool()>& _Done, double _Seconds,
                   const std::function<void()>& _EachFrame = {})
    {
        const int frames = static_cast<int>(_Seconds / c_Frame);
        for (int i = 0; i < frames && !_Done(); ++i)
        {
            m_Bot->BeforeFrame();
            m_World.m_Scene.Tick(c_Frame);
            if (_EachFrame)
                _EachFrame();
        }
        return _Done();
    }

    static bool InPhase(GamePhase _Phase)
    {
        const FSMManager* fsm = FSMManager::Instance();
        return fsm && fsm->CurrentPhase() == _Phase;
    }

    const Bot& GetBot() const { return *m_Bot; }

private:
    engine::MemoryKeyValueStore m_Store;
    SimWorld m_World;
    std::unique_ptr<Bot> m_Bot;
};

} // namespace bagcheck_sim_test
