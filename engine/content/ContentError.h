#pragma once

#include <string>

namespace engine
{

// What stopped a content load: the file, the JSON path inside it (as "/entities/0/components/1/m_Speed")
// and what was expected.
struct ContentError
{
    std::string m_File;
    std::string m_JsonPath;
    std::string m_Message;

    std::string ToString() const
    {
        return m_File + ": " + (m_JsonPath.empty() ? std::string("/") : m_JsonPath) + ": " + m_Message;
    }
};

} // namespace engine
