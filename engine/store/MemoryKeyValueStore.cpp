/*
 * Keeps settings in an ordered map whose values are a variant, so a key holds one type at a time.
 * Both setters go through Write, which replaces the variant whole; each getter asks the variant
 * for its own type.
 */
#include "engine/store/MemoryKeyValueStore.h"

namespace engine
{

bool MemoryKeyValueStore::HasKey(std::string_view _Key) const
{
    return m_Values.find(_Key) != m_Values.end();
}

int32_t MemoryKeyValueStore::GetInt(std::string_view _Key, int32_t _Default) const
{
    auto found = m_Values.find(_Key);
    if (found == m_Values.end())
        return _Default;
    // get_if yields null when the variant holds the other type: after SetString("a", "5"),
    // GetInt("a", 7) returns 7.
    const int32_t* value = std::get_if<int32_t>(&found->second);
    return value ? *value : _Default;
}

void MemoryKeyValueStore::SetInt(std::string_view _Key, int32_t _Value)
{
    Write(_Key, _Value);
}

std::string MemoryKeyValueStore::GetString(std::string_view _Key, std::string_view _Default) const
{
    auto found = m_Values.find(_Key);
    if (found == m_Values.end())
        return std::string(_Default);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(_Default);
}

void MemoryKeyValueStore::SetString(std::string_view _Key, std::string_view _Value)
{
    Write(_Key, std::string(_Value));
}

std::vector<std::string> MemoryKeyValueStore::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_Values.size());
    for (const auto& entry : m_Values)
        keys.push_back(entry.first);
    return keys;
}

void MemoryKeyValueStore::Write(std::string_view _Key, Value _Value)
{
    ++m_WriteCount;
    // The map's transparent comparator takes the view directly, so a std::string key is built only
    // for a new entry.
    auto found = m_Values.find(_Key);
    if (found != m_Values.end())
        found->second = std::move(_Value);
    else
        m_Values.emplace(std::string(_Key), std::move(_Value));
}

} // namespace engine
