/*
 * Holds the settings in memory, read once at construction, and rewrites the file on each accepted
 * SetInt.
 */
#include "engine/audio/FileSettings.h"

#include "engine/core/Log.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine
{

FileSettings::FileSettings(std::filesystem::path _File) : m_File(std::move(_File))
{
    // A missing file leaves the text empty, so the settings start out empty and GetInt returns its
    // defaults.
    std::ifstream file(m_File, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    m_Values = SettingsText::Parse(text.str());
}

std::int32_t FileSettings::GetInt(std::string_view _Key, std::int32_t _Default) const
{
    const auto found = m_Values.find(_Key);
    return found == m_Values.end() ? _Default : found->second;
}

void FileSettings::SetInt(std::string_view _Key, std::int32_t _Value)
{
    if (!IsValidKey(_Key))
        return;
    // The new value stays in memory even when the save fails.
    m_Values[std::string(_Key)] = _Value;
    if (!Save())
        Log::Warning("The settings file cannot be written: " + m_File.string());
}

bool FileSettings::Save() const
{
    std::filesystem::path temporary = m_File;
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename, which Windows can refuse for an
        // open file.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << SettingsText::Format(m_Values);
        file.flush();
        if (!file)
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, m_File, error);
    return !error;
}

} // namespace engine
