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
// text). HasKey is true for a key of either type, and for a value a store holds in neither form.
// Every write outside a scope is kept once the call returns: a restart of the application reads it
// back. Keys and texts are stored byte for byte, the empty text included.
//
// A scope groups the writes of one player action: those made between BeginScope and the matching
// EndScope reach the store together when the outermost scope ends, or none of them does (a crash
// before that end keeps the values from before the scope). Scopes nest: an inner scope joins the
// outer one and commits nothing of its own. Reads inside a scope see its writes. A write outside
// any scope is kept at once. StoreScope pairs the two calls.
class IKeyValueStore
{
public:
    virtual ~IKeyValueStore() = default;

    virtual bool HasKey(std::string_view _Key) const = 0;
    virtual int32_t GetInt(std::string_view _Key, int32_t _Default = 0) const = 0;
    virtual void SetInt(std::string_view _Key, int32_t _Value) = 0;
    virtual std::string GetString(std::string_view _Key, std::string_view _Default = "") const = 0;
    virtual void SetString(std::string_view _Key, std::string_view _Value) = 0;
    virtual void BeginScope() = 0;
    virtual void EndScope() = 0;
};

} // namespace engine
