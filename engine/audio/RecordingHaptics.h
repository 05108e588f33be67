#pragma once

#include "engine/audio/IHaptics.h"

#include <vector>

namespace engine
{

// Vibrates nothing and remembers each pattern asked for.
class RecordingHaptics : public IHaptics
{
public:
    void Vibrate(const std::vector<int>& _PatternMs) override { m_Patterns.push_back(_PatternMs); }
    const std::vector<std::vector<int>>& GetPatterns() const { return m_Patterns; }

private:
    std::vector<std::vector<int>> m_Patterns;
};

} // namespace engine
