/*
 * Keeps integers and texts in an ordered map, with a second map that buffers writes while a scope
 * is open. Both setters go through Write, which picks the map by scope depth, and the getters go
 * through Find, which looks in the buffer first. The EndScope that brings the depth back to zero
 * merges the buffer over the values as one commit.
 */
#include "engine/store/MemoryKeyValueStore.h"

#include "engine/core/Log.h"

namespace engine
{

bool MemoryKeyValueStore::HasKey(std::string_view _Key) const
{
    return Find(_Key) != nullptr;
}

int32_t MemoryKeyValueStore::GetInt(std::string_view _Key, int32_t _Default) const
{
    const Value* found = Find(_Key);
    const int32_t* value = found ? std::get_if<int32_t>(found) : nullptr;
    return value ? *value : _Default;
}

void MemoryKeyValueStore::SetInt(std::string_view _Key, int32_t _Value)
{
    Write(_Key, _Value);
}

std::string MemoryKeyValueStore::GetString(std::string_view _Key, std::string_view _Default) const
{
    const Value* found = Find(_Key);
    const std::string* value = found ? std::get_if<std::string>(found) : nullptr;
    return value ? *value : std::string(_Default);
}

void MemoryKeyValueStore::SetString(std::string_view _Key, std::string_view _Value)
{
    Write(_Key, std::string(_Value));
}

void MemoryKeyValueStore::BeginScope()
{
    ++m_ScopeDepth;
}

void MemoryKeyValueStore::EndScope()
{
    // At depth -1 the next BeginScope would only reach 0, and writes inside that scope would
    // commit at once.
    if (m_ScopeDepth == 0)
    {
        Log::Error("MemoryKeyValueStore: a store scope ended that was never begun.");
        return;
    }
    // An inner end, say from 2 to 1, leaves the buffer waiting; an outermost scope without writes
    // counts no commit.
    if (--m_ScopeDepth > 0 || m_Pending.empty())
        return;
    for (auto& [key, value] : m_Pending)
        Put(m_Values, key, std::move(value));
    m_Pending.clear();
    ++m_CommitCount;
}

std::vector<std::string> MemoryKeyValueStore::Keys() const
{
    // Merging into a copy lists a key held by both maps once and leaves the open scope untouched.
    Values all = m_Values;
    for (const auto& [key, value] : m_Pending)
        Put(all, key, value);
    std::vector<std::string> keys;
    keys.reserve(all.size());
    for (const auto& entry : all)
        keys.push_back(entry.first);
    return keys;
}

MemoryKeyValueStore MemoryKeyValueStore::Committed() const
{
    MemoryKeyValueStore committed;
    committed.m_Values = m_Values;
    return committed;
}

void MemoryKeyValueStore::Write(std::string_view _Key, Value _Value)
{
    ++m_WriteCount;
    if (m_ScopeDepth > 0)
    {
        Put(m_Pending, _Key, std::move(_Value));
        return;
    }
    Put(m_Values, _Key, std::move(_Value));
    ++m_CommitCount;
}

const MemoryKeyValueStore::Value* MemoryKeyValueStore::Find(std::string_view _Key) const
{
    if (auto pending = m_Pending.find(_Key); pending != m_Pending.end())
        return &pending->second;
    auto found = m_Values.find(_Key);
    return found != m_Values.end() ? &found->second : nullptr;
}

void MemoryKeyValueStore::Put(Values& _Values, std::string_view _Key, Value _Value)
{
    // The transparent comparator searches by string_view, so a key string is built only for a new
    // entry.
    auto found = _Values.find(_Key);
    if (found != _Values.end())
        found->second = std::move(_Value);
    else
        _Values.emplace(std::string(_Key), std::move(_Value));
}

} // namespace engine
