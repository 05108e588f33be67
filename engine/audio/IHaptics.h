#pragma once

#include <vector>

namespace engine
{

// The device's vibration: a pattern of milliseconds, vibrating and pausing in turn. Devices without
// a vibrator ignore it.
class IHaptics
{
public:
    virtual ~IHaptics() = default;
    virtual void Vibrate(const std::vector<int>& _PatternMs) = 0;
};

} // namespace engine
