/*
 * Serves tagged strings from m_Known, going to BrowserStorage only for a key not met before and
 * for writes. Setters encode and hand over to Put, which updates m_Known and either writes at once
 * or, inside a scope, queues in m_Pending; getters decode what Find returns. Reads inside a scope
 * therefore see its writes before they are saved. The outermost EndScope sends the queue as one
 * batch, and a failed save leaves the new value in m_Known.
 */
#include "platform/web/LocalStorageStore.h"

#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <charconv>
#include <utility>
#include <vector>

namespace
{
constexpr char c_IntTag = 'i';
constexpr char c_TextTag = 's';
} // namespace

namespace platform
{

LocalStorageStore::LocalStorageStore(std::string _Prefix) : m_Prefix(std::move(_Prefix)) {}

std::string LocalStorageStore::Encode(int32_t _Value)
{
    return c_IntTag + std::to_string(_Value);
}

std::string LocalStorageStore::Encode(std::string_view _Text)
{
    std::string stored(1, c_TextTag);
    stored.append(_Text);
    return stored;
}

bool LocalStorageStore::DecodeInt(std::string_view _Stored, int32_t& _Value)
{
    if (_Stored.size() < 2 || _Stored[0] != c_IntTag)
        return false;
    const char* end = _Stored.data() + _Stored.size();
    int32_t value = 0;
    const auto [last, error] = std::from_chars(_Stored.data() + 1, end, value);
    // Both tests are needed: "i99999999999" overflows and sets error, while "i12x" parses 12 but
    // stops before the end.
    if (error != std::errc() || last != end)
        return false;
    _Value = value;
    return true;
}

bool LocalStorageStore::DecodeText(std::string_view _Stored, std::string& _Text)
{
    if (_Stored.empty() || _Stored[0] != c_TextTag)
        return false;
    _Text.assign(_Stored.substr(1));
    return true;
}

void LocalStorageStore::ReportOnce(bool _Full) const
{
    if (m_Failed)
        return;
    m_Failed = true;
    emscripten_log(EM_LOG_CONSOLE | EM_LOG_WARN, "%s",
                   _Full ? "bagcheck: the browser's storage is full; progress is kept for this session only"
                         : "bagcheck: the browser refuses storage; progress is kept for this session only");
    // The player is told on screen too, not only the console.
    EM_ASM({
        if (Module["onStorageRefused"])
            Module["onStorageRefused"]();
    });
}

const std::string* LocalStorageStore::Find(std::string_view _Key) const
{
    auto known = m_Known.find(_Key);
    if (known == m_Known.end())
    {
        BrowserStorage::Result result = BrowserStorage::Result::OK;
        std::optional<std::string> stored = BrowserStorage::Read(m_Prefix + std::string(_Key), &result);
        if (result != BrowserStorage::Result::OK)
            ReportOnce(false);
        // An absent key is cached as an empty optional, and so is one whose read failed, so
        // neither is looked up in the browser again.
        known = m_Known.emplace(std::string(_Key), std::move(stored)).first;
    }
    // Points into the map, whose nodes stay put when other keys are added; a later Put of this key
    // changes the string behind it.
    return known->second ? &*known->second : nullptr;
}

void LocalStorageStore::Put(std::string_view _Key, std::string _Stored)
{
    if (m_ScopeDepth > 0)
    {
        // Copied here and moved on the next line; the other order would queue an emptied string. A
        // key set twice in a scope is queued once, with its last value.
        m_Pending.insert_or_assign(std::string(_Key), _Stored);
        m_Known.insert_or_assign(std::string(_Key), std::move(_Stored));
        return;
    }
    const BrowserStorage::Result result = BrowserStorage::Write(m_Prefix + std::string(_Key), _Stored);
    if (result != BrowserStorage::Result::OK)
        ReportOnce(result == BrowserStorage::Result::FULL);
    m_Known.insert_or_assign(std::string(_Key), std::move(_Stored));
}

void LocalStorageStore::BeginScope()
{
    ++m_ScopeDepth;
}

void LocalStorageStore::EndScope()
{
    // An EndScope without a BeginScope is ignored. With two scopes open, the inner end takes the
    // depth from 2 to 1 and returns; the outer one reaches 0 and saves.
    if (m_ScopeDepth == 0 || --m_ScopeDepth > 0)
        return;
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(m_Pending.size());
    for (auto& [key, stored] : m_Pending)
        entries.emplace_back(m_Prefix + key, std::move(stored));
    m_Pending.clear();
    const BrowserStorage::Result result = BrowserStorage::WriteAll(entries);
    if (result != BrowserStorage::Result::OK)
        ReportOnce(result == BrowserStorage::Result::FULL);
}

bool LocalStorageStore::HasKey(std::string_view _Key) const
{
    // A damaged value is still there: read as its default, the game then says so.
    return Find(_Key) != nullptr;
}

int32_t LocalStorageStore::GetInt(std::string_view _Key, int32_t _Default) const
{
    const std::string* stored = Find(_Key);
    int32_t value = _Default;
    // An entry stored as text fails to decode here and gives the default, though HasKey reports
    // it.
    if (stored && DecodeInt(*stored, value))
        return value;
    return _Default;
}

void LocalStorageStore::SetInt(std::string_view _Key, int32_t _Value)
{
    Put(_Key, Encode(_Value));
}

std::string LocalStorageStore::GetString(std::string_view _Key, std::string_view _Default) const
{
    const std::string* stored = Find(_Key);
    std::string text;
    if (stored && DecodeText(*stored, text))
        return text;
    return std::string(_Default);
}

void LocalStorageStore::SetString(std::string_view _Key, std::string_view _Value)
{
    Put(_Key, Encode(_Value));
}

} // namespace platform
