/*
 * Answers lookups by name over the registry's maps, with a null pointer for an unknown name.
 * Operations take two steps: the component name leads to its C++ type, and that type to its own
 * map of operations. Two names registered for one class therefore share their operations.
 */
#include "engine/content/TypeRegistry.h"

namespace engine
{

const TypeRegistry::ComponentType* TypeRegistry::FindComponent(std::string_view _Name) const
{
    // The map's transparent comparison lets a string_view be looked up without building a string.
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
    // The map is sorted, so the names come out in alphabetical order.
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

const TypeRegistry::Operation* TypeRegistry::FindOperation(std::string_view _ComponentName,
                                                           std::string_view _Operation) const
{
    const ComponentType* type = FindComponent(_ComponentName);
    if (!type || !type->m_Type)
        return nullptr;
    // The key is the exact class: an operation registered for a base class is not found under a
    // derived component's name.
    auto operations = m_Operations.find(std::type_index(*type->m_Type));
    if (operations == m_Operations.end())
        return nullptr;
    auto it = operations->second.find(_Operation);
    return it == operations->second.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::OperationNames(std::string_view _ComponentName) const
{
    std::vector<std::string> names;
    const ComponentType* type = FindComponent(_ComponentName);
    if (!type || !type->m_Type)
        return names;
    if (auto operations = m_Operations.find(std::type_index(*type->m_Type)); operations != m_Operations.end())
        for (const auto& [name, operation] : operations->second)
            names.push_back(name);
    return names;
}

} // namespace engine
