/*
 * Keeps settings in a map for the life of the object, refusing invalid keys as the file-backed
 * kind does.
 */
#pragma once

#include "engine/audio/ISettings.h"

#include <map>
#include <string>

namespace engine
{

class MemorySettings : public ISettings
{
public:
    std::int32_t GetInt(std::string_view _Key, std::int32_t _Default) const override
    {
        const auto found = m_Values.find(_Key);
        return found == m_Values.end() ? _Default : found->second;
    }
    void SetInt(std::string_view _Key, std::int32_t _Value) override
    {
        if (IsValidKey(_Key))
            m_Values[std::string(_Key)] = _Value;
    }

private:
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::int32_t, std::less<>> m_Values;
};

} // namespace engine
