/*
 * Keeps keys unique in a vector by linear search, so walking it follows insertion order.
 */
#include "game/luggage/RuleMap.h"

#include "game/luggage/LuggageChara.h"

void RuleMap::Add(const std::string& _Key, std::shared_ptr<LuggageChara> _Chara)
{
    for (Entry& entry : m_Entries)
        if (entry.first == _Key)
        {
            // Replaced in place: re-adding the first of three keys leaves it first and the count
            // at three.
            entry.second = std::move(_Chara);
            return;
        }
    m_Entries.emplace_back(_Key, std::move(_Chara));
}

LuggageChara* RuleMap::Find(const std::string& _Key) const
{
    return Get(_Key).get();
}

std::shared_ptr<LuggageChara> RuleMap::Get(const std::string& _Key) const
{
    for (const Entry& entry : m_Entries)
        if (entry.first == _Key)
            return entry.second;
    return nullptr;
}
