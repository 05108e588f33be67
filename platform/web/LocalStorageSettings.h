#pragma once

#include "engine/audio/ISettings.h"
#include "engine/audio/SettingsText.h"

#include <string>

namespace platform
{

// The player's settings on the web: every entry in one localStorage item of "key=value" lines, apart
// from the progress's items. Read once when made; every change rewrites the item at once. A full or
// refused storage keeps the change for this session, reported once on the console; a storage that
// cannot be read gives the defaults without a word (the progress store already reports it).
class LocalStorageSettings : public engine::ISettings
{
public:
    static constexpr const char* c_DefaultItem = "bagcheck-settings";

    explicit LocalStorageSettings(std::string _Item = c_DefaultItem);

    std::int32_t GetInt(std::string_view _Key, std::int32_t _Default) const override;
    void SetInt(std::string_view _Key, std::int32_t _Value) override;

    // True once a write failed this session.
    bool HasFailed() const { return m_Failed; }

private:
    std::string m_Item;
    engine::SettingsText::Values m_Values;
    bool m_Failed = false;
};

} // namespace platform
