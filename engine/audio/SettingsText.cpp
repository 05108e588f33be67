/*
 * Converts between settings and text so that Parse reads back what Format wrote, in key order.
 */
#include "engine/audio/SettingsText.h"

#include "engine/audio/ISettings.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace engine
{

namespace
{
// The whole text as one int32, or false.
bool ParseInt(const std::string& _Text, std::int32_t& _Value)
{
    // Without this test "key=" would read as 0, since strtoll reports no error on empty text.
    if (_Text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(_Text.c_str(), &end, 10);
    // The end test refuses "12x", and the limits refuse 3000000000, which fits a long long but not
    // an int32.
    if (errno != 0 || end != _Text.c_str() + _Text.size() ||
        value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    _Value = static_cast<std::int32_t>(value);
    return true;
}
} // namespace

SettingsText::Values SettingsText::Parse(std::string_view _Text)
{
    Values values;
    while (!_Text.empty())
    {
        const std::size_t end = _Text.find('\n');
        std::string_view line = _Text.substr(0, end);
        // The npos case needs its own branch: npos + 1 wraps to 0 and the loop would not end.
        _Text = end == std::string_view::npos ? std::string_view() : _Text.substr(end + 1);
        // Text with Windows line ends would otherwise fail as "5\r".
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, equals);
        std::int32_t value = 0;
        // When a key occurs twice, the last valid line wins.
        if (ISettings::IsValidKey(key) && ParseInt(std::string(line.substr(equals + 1)), value))
            values[std::string(key)] = value;
    }
    return values;
}

std::string SettingsText::Format(const Values& _Values)
{
    std::string text;
    for (const auto& [key, value] : _Values)
        text += key + '=' + std::to_string(value) + '\n';
    return text;
}

} // namespace engine
