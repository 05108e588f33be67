#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine
{

class ContentLibrary;

// A parsed, validated entity template: its content path and the description of its root entity.
struct TemplateData
{
    std::string m_Path;
    nlohmann::json m_Root;
    ContentLibrary* m_Library = nullptr;
};

} // namespace engine
