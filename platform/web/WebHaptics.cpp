/*
 * Passes a vibration pattern to the browser: the steps are limited in C++, then copied from the
 * program's heap into a JavaScript array.
 */
#include "platform/web/WebHaptics.h"

#include <emscripten.h>

#include <algorithm>

namespace
{
// clang-format off
EM_JS(void, bagcheck_vibrate, (const int* _Steps, int _Count), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function")
        return;
    var pattern = [];
    for (var i = 0; i < _Count; ++i)
        pattern.push(HEAP32[(_Steps >> 2) + i]);
    try {
        navigator.vibrate(pattern);
    } catch (e) {
    }
});
// clang-format on
} // namespace

namespace platform
{

void WebHaptics::Vibrate(const std::vector<int>& _PatternMs)
{
    // An empty pattern would stop a vibration, not make one.
    if (_PatternMs.empty())
        return;
    std::vector<int> steps(_PatternMs.size());
    // A step of 5000 becomes 1000 and one of -20 becomes 0; no step is dropped, because the
    // browser reads them alternately as buzz and pause.
    std::transform(_PatternMs.begin(), _PatternMs.end(), steps.begin(),
                   [](int _Ms) { return std::clamp(_Ms, 0, c_MaxStepMs); });
    bagcheck_vibrate(steps.data(), static_cast<int>(steps.size()));
}

} // namespace platform
