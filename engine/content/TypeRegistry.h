#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The component and asset types that content files may name in "type". The game registers its own at
// start-up; nothing registers itself behind the program's back.
class TypeRegistry
{
public:
    struct ComponentType
    {
        std::string m_Name;
        std::function<std::unique_ptr<Component>()> m_Make;
        unsigned m_TickFlags = TICK_NONE;
    };
    struct AssetType
    {
        std::string m_Name;
        std::function<std::unique_ptr<Asset>()> m_Make;
    };

    template <class T> void RegisterComponent(const std::string& _Name)
    {
        static_assert(std::is_base_of_v<Component, T>);
        m_Components[_Name] = {_Name, [] { return std::unique_ptr<Component>(new T()); },
                               Component::TickFlagsOf<T>()};
    }
    template <class T> void RegisterAsset(const std::string& _Name)
    {
        static_assert(std::is_base_of_v<Asset, T>);
        m_Assets[_Name] = {_Name, [] { return std::unique_ptr<Asset>(new T()); }};
    }

    const ComponentType* FindComponent(std::string_view _Name) const;
    const AssetType* FindAsset(std::string_view _Name) const;
    std::vector<std::string> ComponentNames() const;
    std::vector<std::string> AssetNames() const;

private:
    // Node-based maps: the names handed to components stay where they are.
    std::map<std::string, ComponentType, std::less<>> m_Components;
    std::map<std::string, AssetType, std::less<>> m_Assets;
};

} // namespace engine
