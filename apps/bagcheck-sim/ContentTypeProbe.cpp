/*
 * Finds the class a JSON record's type names by making one object of it, which the header's
 * templates then test with dynamic_cast. Both lookups read the type name, try the cache, and on a
 * miss ask the registry and keep the answer.
 */
#include "ContentTypeProbe.h"

namespace
{
const std::string* TypeName(const nlohmann::json& _Object)
{
    if (!_Object.is_object())
        return nullptr;
    const auto it = _Object.find("type");
    // The pointer refers into _Object, so it holds only while that record lives unchanged.
    return it != _Object.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}
} // namespace

const engine::Asset* ContentTypeProbe::AssetSample(const nlohmann::json& _Object) const
{
    const std::string* type = TypeName(_Object);
    if (!type)
        return nullptr;
    auto sample = m_Assets.find(*type);
    if (sample == m_Assets.end())
    {
        const engine::TypeRegistry::AssetType* known = m_Types.FindAsset(*type);
        // An unknown name is kept as a null sample, so it is looked up once and fails each later
        // class test.
        sample = m_Assets.emplace(*type, known ? known->m_Make() : nullptr).first;
    }
    return sample->second.get();
}

const engine::Component* ContentTypeProbe::ComponentSample(const nlohmann::json& _Object) const
{
    const std::string* type = TypeName(_Object);
    if (!type)
        return nullptr;
    auto sample = m_Components.find(*type);
    if (sample == m_Components.end())
    {
        const engine::TypeRegistry::ComponentType* known = m_Types.FindComponent(*type);
        sample = m_Components.emplace(*type, known ? known->m_Make() : nullptr).first;
    }
    return sample->second.get();
}
