#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine
{

// The text form of the settings, "key=value" lines, shared by every place that keeps them (a file on
// the desktop, one browser storage entry on the web).
class SettingsText
{
public:
    using Values = std::map<std::string, std::int32_t, std::less<>>;

    // Lines that are not a valid key and a whole 32-bit number are skipped.
    static Values Parse(std::string_view _Text);
    static std::string Format(const Values& _Values);
};

} // namespace engine
