/*
 * Forwards writes to the inner store, then tells the observer what changed; without an observer
 * the old value is not looked up.
 */
#include "ObservedStore.h"

#include <climits>

std::string ObservedStore::Previous(std::string_view _Key) const
{
    if (!m_Inner.HasKey(_Key))
        return {};
    // A key holds one type; an int key read as text yields the default, so try the int first.
    const int32_t asInt = m_Inner.GetInt(_Key, INT32_MIN);
    // INT32_MIN may be the stored value or just the default, so a second read with another default
    // decides.
    if (asInt != INT32_MIN || m_Inner.GetInt(_Key, 0) == INT32_MIN)
        return std::to_string(asInt);
    return m_Inner.GetString(_Key);
}

void ObservedStore::SetInt(std::string_view _Key, int32_t _Value)
{
    // The old state must be read before the write below replaces it.
    const bool existed = m_Observer && m_Inner.HasKey(_Key);
    const std::string previous = existed ? Previous(_Key) : std::string();
    m_Inner.SetInt(_Key, _Value);
    if (m_Observer)
        m_Observer(_Key, std::to_string(_Value), previous, existed, true);
}

void ObservedStore::SetString(std::string_view _Key, std::string_view _Value)
{
    const bool existed = m_Observer && m_Inner.HasKey(_Key);
    const std::string previous = existed ? Previous(_Key) : std::string();
    m_Inner.SetString(_Key, _Value);
    if (m_Observer)
        m_Observer(_Key, std::string(_Value), previous, existed, false);
}
