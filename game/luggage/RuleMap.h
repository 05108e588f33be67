#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class LuggageChara;

// A map from a kind's save key to a characteristic, walked in insertion order: the day's rules, one rule
// per unlocked kind, and each luggage's characteristics. Entries are shared: the day's rules are the
// very objects of the map of every unlocked kind.
class RuleMap
{
public:
    using Entry = std::pair<std::string, std::shared_ptr<LuggageChara>>;

    // Adds at the end; a key already present keeps its place and takes the new object.
    void Add(const std::string& _Key, std::shared_ptr<LuggageChara> _Chara);
    bool Contains(const std::string& _Key) const { return Find(_Key) != nullptr; }
    LuggageChara* Find(const std::string& _Key) const;
    std::shared_ptr<LuggageChara> Get(const std::string& _Key) const;
    std::size_t Count() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }
    void Clear() { m_Entries.clear(); }

    std::vector<Entry>::const_iterator begin() const { return m_Entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_Entries.end(); }

private:
    std::vector<Entry> m_Entries;
};
