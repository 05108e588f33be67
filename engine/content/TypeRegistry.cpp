#include "engine/content/TypeRegistry.h"

namespace engine
{

const TypeRegistry::ComponentType* TypeRegistry::FindComponent(std::string_view _Name) const
{
    auto it = m_Components.find(_Name);
    return it == m_Components.end() ? nullptr : &it->second;
}

const TypeRegistry::AssetType* TypeRegistry::FindAsset(std::string_view _Name) const
{
    auto it = m_Assets.find(_Name);
    return it == m_Assets.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::ComponentNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, type] : m_Components)
        names.push_back(name);
    return names;
}

std::vector<std::string> TypeRegistry::AssetNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, type] : m_Assets)
        names.push_back(name);
    return names;
}

} // namespace engine
