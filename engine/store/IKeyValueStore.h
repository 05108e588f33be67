#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{

// The persistent settings store the game keeps its progress in.
//
// One namespace of keys; each key holds either a 32-bit integer or a text. Writing one type over a
// key of the other type replaces it. Reading a key that is absent, or that holds the other type,
// yields the given default (so a text key read as an integer is its default, never a parse of the
// text). HasKey is true for a key of either type. Every write is kept once the call returns: a
// restart of the application reads it back. Keys and texts are stored byte for byte, the empty
// text included.
class IKeyValueStore
{
public:
    virtual ~IKeyValueStore() = default;

    virtual bool HasKey(std::string_view _Key) const = 0;
    virtual int32_t GetInt(std::string_view _Key, int32_t _Default = 0) const = 0;
    virtual void SetInt(std::string_view _Key, int32_t _Value) = 0;
    virtual std::string GetString(std::string_view _Key, std::string_view _Default = "") const = 0;
    virtual void SetString(std::string_view _Key, std::string_view _Value) = 0;
};

} // namespace engine
