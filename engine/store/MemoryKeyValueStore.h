#pragma once

#include "engine/store/IKeyValueStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine
{

// A store that lives as long as the object: unit tests, and runs that must leave nothing behind.
class MemoryKeyValueStore : public IKeyValueStore
{
public:
    bool HasKey(std::string_view _Key) const override;
    int32_t GetInt(std::string_view _Key, int32_t _Default = 0) const override;
    void SetInt(std::string_view _Key, int32_t _Value) override;
    std::string GetString(std::string_view _Key, std::string_view _Default = "") const override;
    void SetString(std::string_view _Key, std::string_view _Value) override;
    // Writes inside a scope wait in a buffer, read back from it, and join the values at the end of
    // the outermost scope.
    void BeginScope() override;
    void EndScope() override;

    // Every key present, in byte order, those still waiting in an open scope included.
    std::vector<std::string> Keys() const;
    // Number of Set calls so far, including those that wrote the value already stored.
    int WriteCount() const { return m_WriteCount; }
    // Number of times values reached the store: each write outside a scope, and each outermost scope
    // that wrote something.
    int CommitCount() const { return m_CommitCount; }
    // The store as a process killed now would find it on its next start: every open scope's writes
    // are lost.
    MemoryKeyValueStore Committed() const;

private:
    using Value = std::variant<int32_t, std::string>;

    using Values = std::map<std::string, Value, std::less<>>;

    void Write(std::string_view _Key, Value _Value);
    // The value of _Key, the open scope's first; null when absent.
    const Value* Find(std::string_view _Key) const;
    static void Put(Values& _Values, std::string_view _Key, Value _Value);

    Values m_Values;
    Values m_Pending;
    int m_ScopeDepth = 0;
    int m_WriteCount = 0;
    int m_CommitCount = 0;
};

} // namespace engine
