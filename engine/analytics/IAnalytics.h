#pragma once

#include <cstdint>

namespace engine
{

// The analytics service: four moments of play are reported, nothing comes back.
class IAnalytics
{
public:
    virtual ~IAnalytics() = default;

    virtual void MainMenuLoaded() = 0;
    virtual void LevelStarted(int32_t _Day) = 0;
    virtual void GameplayStarted() = 0;
    virtual void LevelCompleted() = 0;
};

} // namespace engine
