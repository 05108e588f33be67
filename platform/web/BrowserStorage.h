#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform
{

// The page's localStorage, byte for byte: each byte of a key or value is one character of the stored
// string, so any text (invalid UTF-8 and NUL included) comes back as it went in.
class BrowserStorage
{
public:
    enum class Result
    {
        OK,
        FULL,    // the quota is used up
        REFUSED, // the browser forbids storage (private mode, blocked site data, no localStorage)
    };

    // None when the key is absent or storage cannot be read.
    static std::optional<std::string> Read(std::string_view _Key, Result* _Result = nullptr);
    static Result Write(std::string_view _Key, std::string_view _Value);
    // Every key with its value, in one call: all are kept, or on a failure none is changed.
    static Result WriteAll(const std::vector<std::pair<std::string, std::string>>& _Entries);
};

} // namespace platform
