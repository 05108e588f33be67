#pragma once

#include <string>
#include <typeinfo>

namespace engine
{

// The readable name of a type (its demangled name, namespaces included: "GameManager", "engine::Camera").
std::string DemangledName(const std::type_info& _Type);

template <class T> const std::string& TypeNameOf()
{
    static const std::string s_Name = DemangledName(typeid(T));
    return s_Name;
}

} // namespace engine
