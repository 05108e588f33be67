#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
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
        const std::type_info* m_Type = nullptr;
    };
    // An operation without arguments that content may bind by name (a button's m_OnClick).
    struct Operation
    {
        std::string m_Name;
        // The component of the operation's type on an entity, or none.
        std::function<Component*(Entity&)> m_Find;
        std::function<void(Component&)> m_Invoke;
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
                               Component::TickFlagsOf<T>(), &typeid(T)};
    }
    template <class T> void RegisterOperation(const std::string& _Name, void (T::*_Operation)())
    {
        static_assert(std::is_base_of_v<Component, T>);
        m_Operations[std::type_index(typeid(T))][_Name] = {
            _Name, [](Entity& _Entity) -> Component* { return _Entity.GetComponent<T>(); },
            [_Operation](Component& _Component) { (static_cast<T&>(_Component).*_Operation)(); }};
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
    // An operation registered for the component type named _ComponentName; none when either is unknown.
    const Operation* FindOperation(std::string_view _ComponentName, std::string_view _Operation) const;
    std::vector<std::string> OperationNames(std::string_view _ComponentName) const;

private:
    // Node-based maps: the names handed to components stay where they are.
    std::map<std::string, ComponentType, std::less<>> m_Components;
    std::map<std::string, AssetType, std::less<>> m_Assets;
    std::map<std::type_index, std::map<std::string, Operation, std::less<>>> m_Operations;
};

} // namespace engine
