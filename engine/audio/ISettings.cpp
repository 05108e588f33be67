/*
 * Accepts keys of 1 to 64 characters from a fixed ASCII set; '=' and line breaks are outside it,
 * so a key cannot split its "key=value" line.
 */
#include "engine/audio/ISettings.h"

namespace engine
{

namespace
{
constexpr std::size_t c_MaxKeyLength = 64;

bool IsKeyChar(char _Char)
{
    return (_Char >= 'a' && _Char <= 'z') || (_Char >= 'A' && _Char <= 'Z') ||
           (_Char >= '0' && _Char <= '9') || _Char == '_' || _Char == '-' || _Char == '.';
}
} // namespace

bool ISettings::IsValidKey(std::string_view _Key)
{
    if (_Key.empty() || _Key.size() > c_MaxKeyLength)
        return false;
    for (const char c : _Key)
        if (!IsKeyChar(c))
            return false;
    return true;
}

} // namespace engine
