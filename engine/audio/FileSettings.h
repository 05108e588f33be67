#pragma once

#include "engine/audio/ISettings.h"
#include "engine/audio/SettingsText.h"

#include <filesystem>
#include <string>

namespace engine
{

// Settings in a small text file of "key=value" lines. Every write replaces the whole file through a
// temporary one, so a crash leaves either the old file or the new one. Lines it cannot read are
// ignored: a damaged file costs the damaged entries, never the start-up.
class FileSettings : public ISettings
{
public:
    explicit FileSettings(std::filesystem::path _File);

    std::int32_t GetInt(std::string_view _Key, std::int32_t _Default) const override;
    void SetInt(std::string_view _Key, std::int32_t _Value) override;

    const std::filesystem::path& GetFile() const { return m_File; }

private:
    bool Save() const;

    std::filesystem::path m_File;
    SettingsText::Values m_Values;
};

} // namespace engine
