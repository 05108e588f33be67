/*
 * Keeps the settings in a map in memory, with one localStorage item as the saved copy. The
 * constructor fills the map from that item, GetInt answers from the map alone, and SetInt changes
 * the map, then formats and writes all of it.
 */
#include "platform/web/LocalStorageSettings.h"

#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <optional>

namespace platform
{

LocalStorageSettings::LocalStorageSettings(std::string _Item) : m_Item(std::move(_Item))
{
    const std::optional<std::string> stored = BrowserStorage::Read(m_Item);
    if (stored)
        m_Values = engine::SettingsText::Parse(*stored);
}

std::int32_t LocalStorageSettings::GetInt(std::string_view _Key, std::int32_t _Default) const
{
    const auto found = m_Values.find(_Key);
    return found == m_Values.end() ? _Default : found->second;
}

void LocalStorageSettings::SetInt(std::string_view _Key, std::int32_t _Value)
{
    if (!IsValidKey(_Key))
        return;
    // The map changes before the write, so GetInt gives the new value even when saving fails.
    m_Values.insert_or_assign(std::string(_Key), _Value);
    const BrowserStorage::Result result =
        BrowserStorage::Write(m_Item, engine::SettingsText::Format(m_Values));
    // m_Failed silences only the warning; later calls have still tried their write by here.
    if (result == BrowserStorage::Result::OK || m_Failed)
        return;
    m_Failed = true;
    emscripten_log(EM_LOG_CONSOLE | EM_LOG_WARN, "%s",
                   result == BrowserStorage::Result::FULL
                       ? "bagcheck: the browser's storage is full; settings are kept for this session only"
                       : "bagcheck: the browser refuses storage; settings are kept for this session only");
}

} // namespace platform
