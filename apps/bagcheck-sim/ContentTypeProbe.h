#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>

// Tells what class a plain JSON record's "type" names, so that checks read from the plain JSON find
// every class of a family (a derived type counts as its base). One made object per type name.
class ContentTypeProbe
{
public:
    explicit ContentTypeProbe(const engine::TypeRegistry& _Types) : m_Types(_Types) {}

    template <class T> bool IsAsset(const nlohmann::json& _Object) const
    {
        return dynamic_cast<const T*>(AssetSample(_Object)) != nullptr;
    }
    template <class T> bool IsComponent(const nlohmann::json& _Object) const
    {
        return dynamic_cast<const T*>(ComponentSample(_Object)) != nullptr;
    }

private:
    // None for a record without a registered type.
    const engine::Asset* AssetSample(const nlohmann::json& _Object) const;
    const engine::Component* ComponentSample(const nlohmann::json& _Object) const;

    const engine::TypeRegistry& m_Types;
    mutable std::map<std::string, std::unique_ptr<engine::Asset>, std::less<>> m_Assets;
    mutable std::map<std::string, std::unique_ptr<engine::Component>, std::less<>> m_Components;
};
