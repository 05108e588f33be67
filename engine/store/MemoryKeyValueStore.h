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

    // Every key present, in byte order.
    std::vector<std::string> Keys() const;
    // Number of Set calls so far, including those that wrote the value already stored.
    int WriteCount() const { return m_WriteCount; }

private:
    using Value = std::variant<int32_t, std::string>;

    void Write(std::string_view _Key, Value _Value);

    std::map<std::string, Value, std::less<>> m_Values;
    int m_WriteCount = 0;
};

} // namespace engine
