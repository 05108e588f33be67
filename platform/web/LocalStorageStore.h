#pragma once

#include "engine/store/IKeyValueStore.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform
{

// The web store: every key lives in the page's localStorage as _Prefix + key, its value tagged by
// type ("i" and the decimal integer, or "s" and the text's bytes); a value of neither form is present
// but reads as the default. Each write outside a scope goes straight to localStorage; those of a scope
// wait in memory and are applied together, all or none, when the outermost scope ends. Each key is
// read from localStorage once, then served from memory (the page is its only writer).
// A full or refused localStorage is reported once on the console; the game goes on with what this
// session wrote, kept in memory, and later writes still try to save.
class LocalStorageStore : public engine::IKeyValueStore
{
public:
    static constexpr std::string_view c_DefaultPrefix = "bagcheck/";

    explicit LocalStorageStore(std::string _Prefix = std::string(c_DefaultPrefix));

    bool HasKey(std::string_view _Key) const override;
    int32_t GetInt(std::string_view _Key, int32_t _Default = 0) const override;
    void SetInt(std::string_view _Key, int32_t _Value) override;
    std::string GetString(std::string_view _Key, std::string_view _Default = "") const override;
    void SetString(std::string_view _Key, std::string_view _Value) override;
    void BeginScope() override;
    void EndScope() override;

    // True once a read or a write failed this session.
    bool HasFailed() const { return m_Failed; }

    // The tagged form kept in localStorage, and back; false for a value that is neither.
    static std::string Encode(int32_t _Value);
    static std::string Encode(std::string_view _Text);
    static bool DecodeInt(std::string_view _Stored, int32_t& _Value);
    static bool DecodeText(std::string_view _Stored, std::string& _Text);

private:
    // The tagged value of _Key, or null when it has none.
    const std::string* Find(std::string_view _Key) const;
    void Put(std::string_view _Key, std::string _Stored);
    void ReportOnce(bool _Full) const;

    std::string m_Prefix;
    // Every key read or written this session (none: absent), so that a failed save never shows the
    // game an older value.
    mutable std::map<std::string, std::optional<std::string>, std::less<>> m_Known;
    mutable bool m_Failed = false;
    // The open scope's writes, by key, as stored.
    std::map<std::string, std::string, std::less<>> m_Pending;
    int m_ScopeDepth = 0;
};

} // namespace platform
