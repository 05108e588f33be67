#pragma once

#include "engine/audio/IHaptics.h"

namespace platform
{

// Vibration through the page's navigator.vibrate; nothing where the browser has none (desktops,
// some phones) or refuses it.
class WebHaptics : public engine::IHaptics
{
public:
    // Longer steps are cut to this, so a bad pattern cannot buzz the phone for minutes.
    static constexpr int c_MaxStepMs = 1000;

    void Vibrate(const std::vector<int>& _PatternMs) override;
};

} // namespace platform
