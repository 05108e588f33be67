/*
 * Moves byte strings between the program's memory and the page's localStorage through embedded
 * JavaScript. Each byte becomes the character with the same code, 0 to 255, on the way in, and is
 * masked back to a byte on the way out. The C++ methods pass pointers and lengths and turn the
 * returned code into a Result; nothing is remembered between calls. A group of writes travels in
 * one packed buffer, so that a single call can set the entries and undo them.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

namespace
{
// Result codes shared with the JavaScript below.
constexpr int c_Ok = 0;
// The scripts return these codes as plain numbers, so a change here must be made there too; their
// 2 has no constant and takes the last branch of ResultOf.
constexpr int c_Full = 1;

// clang-format off
EM_JS(char*, bagcheck_storage_read, (const char* _Key, int _KeyLength, int* _Length, int* _Status), {
    var key = "";
    for (var i = 0; i < _KeyLength; ++i)
        key += String.fromCharCode(HEAPU8[_Key + i]);
    var text = null;
    try {
        text = window.localStorage.getItem(key);
    } catch (e) {
        HEAP32[_Status >> 2] = 2;
        return 0;
    }
    HEAP32[_Status >> 2] = 0;
    if (text === null)
        return 0;
    var bytes = _malloc(text.length + 1);
    for (var j = 0; j < text.length; ++j)
        HEAPU8[bytes + j] = text.charCodeAt(j) & 255;
    HEAP32[_Length >> 2] = text.length;
    return bytes;
});

EM_JS(int, bagcheck_storage_write, (const char* _Key, int _KeyLength, const char* _Value, int _ValueLength), {
    function Text(_Bytes, _Count) {
        var parts = [];
        // apply passes every byte as an argument and engines limit how many a call may take, hence
        // the slices: 20000 bytes go as 8192, 8192 and 3616.
        for (var i = 0; i < _Count; i += 8192)
            parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(_Bytes + i, _Bytes + Math.min(_Count, i + 8192))));
        return parts.join("");
    }
    try {
        window.localStorage.setItem(Text(_Key, _KeyLength), Text(_Value, _ValueLength));
        return 0;
    } catch (e) {
        var full = e && (e.name === "QuotaExceededError" || e.name === "NS_ERROR_DOM_QUOTA_REACHED" || e.code === 22);
        return full ? 1 : 2;
    }
});
// _Batch holds, for each entry, its key's and its value's byte counts (32-bit, little-endian) then
// their bytes. Every value is set, or on a failure every key gets back the value it had.
EM_JS(int, bagcheck_storage_write_all, (const char* _Batch, int _Count), {
    function Text(_Bytes, _Length) {
        var parts = [];
        for (var i = 0; i < _Length; i += 8192)
            parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(_Bytes + i, _Bytes + Math.min(_Length, i + 8192))));
        return parts.join("");
    }
    function Length(_At) {
        // Built from single bytes because an entry may start at an address not divisible by four:
        // 44, 1, 0, 0 gives 44 + 256 = 300. The final shift keeps a length with its top bit set
        // from turning negative.
        return (HEAPU8[_At] | (HEAPU8[_At + 1] << 8) | (HEAPU8[_At + 2] << 16) | (HEAPU8[_At + 3] << 24)) >>> 0;
    }
    var entries = [];
    var at = _Batch;
    for (var n = 0; n < _Count; ++n) {
        var keyLength = Length(at);
        var valueLength = Length(at + 4);
        at += 8;
        var key = Text(at, keyLength);
        at += keyLength;
        entries.push([key, Text(at, valueLength)]);
        at += valueLength;
    }
    var before = [];
    try {
        for (var e = 0; e < entries.length; ++e) {
            // The old value is saved before the set, so the key whose set throws is restored too.
            before.push([entries[e][0], window.localStorage.getItem(entries[e][0])]);
            window.localStorage.setItem(entries[e][0], entries[e][1]);
        }
        return 0;
    } catch (error) {
        try {
            // Runs backwards so that a key listed twice ends on its oldest value: with k at A,
            // then set to B, and C failing, B is put back first and A last.
            for (var b = before.length - 1; b >= 0; --b) {
                if (before[b][1] === null)
                    window.localStorage.removeItem(before[b][0]);
                else
                    window.localStorage.setItem(before[b][0], before[b][1]);
            }
        } catch (ignored) {
        }
        var full = error && (error.name === "QuotaExceededError" || error.name === "NS_ERROR_DOM_QUOTA_REACHED" || error.code === 22);
        return full ? 1 : 2;
    }
});
// clang-format on

void AppendLength(std::string& _Batch, std::size_t _Length)
{
    const auto length = static_cast<std::uint32_t>(_Length);
    for (int shift = 0; shift < 32; shift += 8)
        _Batch.push_back(static_cast<char>((length >> shift) & 0xffu));
}

platform::BrowserStorage::Result ResultOf(int _Code)
{
    if (_Code == c_Ok)
        return platform::BrowserStorage::Result::OK;
    return _Code == c_Full ? platform::BrowserStorage::Result::FULL
                           : platform::BrowserStorage::Result::REFUSED;
}
} // namespace

namespace platform
{

std::optional<std::string> BrowserStorage::Read(std::string_view _Key, Result* _Result)
{
    int length = 0;
    int status = c_Ok;
    char* bytes = bagcheck_storage_read(_Key.data(), static_cast<int>(_Key.size()), &length, &status);
    if (_Result)
        *_Result = ResultOf(status);
    // Null stands for an absent key as well as a failed read; only _Result tells them apart. The
    // script allocates one byte more than the length, so a stored empty value still comes back as
    // an empty string.
    if (!bytes)
        return std::nullopt;
    std::string value(bytes, static_cast<std::size_t>(length));
    std::free(bytes);
    return value;
}

BrowserStorage::Result BrowserStorage::Write(std::string_view _Key, std::string_view _Value)
{
    return ResultOf(bagcheck_storage_write(_Key.data(), static_cast<int>(_Key.size()), _Value.data(),
                                           static_cast<int>(_Value.size())));
}

BrowserStorage::Result
BrowserStorage::WriteAll(const std::vector<std::pair<std::string, std::string>>& _Entries)
{
    if (_Entries.empty())
        return Result::OK;
    std::string batch;
    for (const auto& [key, value] : _Entries)
    {
        AppendLength(batch, key.size());
        AppendLength(batch, value.size());
        batch += key;
        batch += value;
    }
    return ResultOf(bagcheck_storage_write_all(batch.data(), static_cast<int>(_Entries.size())));
}

} // namespace platform
