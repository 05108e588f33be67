#pragma once

#include <cstdint>
#include <string_view>

namespace engine
{

// The player's preferences of the device (sound on or off...), kept apart from the game's progress so
// that resetting one never touches the other. Keys are short names of letters, digits, '_', '-' and
// '.'; any other key is refused, reads as its default and writes nothing.
class ISettings
{
public:
    virtual ~ISettings() = default;

    virtual std::int32_t GetInt(std::string_view _Key, std::int32_t _Default) const = 0;
    // Kept once the call returns.
    virtual void SetInt(std::string_view _Key, std::int32_t _Value) = 0;

    static bool IsValidKey(std::string_view _Key);
};

} // namespace engine
