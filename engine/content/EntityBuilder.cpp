#include "engine/content/EntityBuilder.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonReader.h"
#include "engine/content/TemplateData.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine
{

namespace
{
const std::vector<std::string>& EntityKeys()
{
    static const std::vector<std::string> s_Keys = {"id",        "name",       "tag",      "active",
                                                    "transform", "components", "children", "template"};
    return s_Keys;
}

bool IsOneOf(const std::string& _Key, const std::vector<std::string>& _Keys)
{
    return std::find(_Keys.begin(), _Keys.end(), _Key) != _Keys.end();
}
} // namespace

std::vector<Entity*> EntityBuilder::BuildList(const nlohmann::json& _Entities, const std::string& _JsonPath,
                                              Entity* _Parent)
{
    std::vector<Entity*> built;
    if (!_Entities.is_array())
    {
        m_Context.Fail(_JsonPath, "expected a list of entities, found " + JsonReader::Describe(_Entities));
        return built;
    }
    for (std::size_t i = 0; i < _Entities.size() && !m_Context.Failed(); ++i)
        if (Entity* entity = BuildEntity(_Entities[i], _JsonPath + "/" + std::to_string(i), _Parent, ""))
            built.push_back(entity);
    return built;
}

Entity* EntityBuilder::BuildEntity(const nlohmann::json& _Node, const std::string& _JsonPath, Entity* _Parent,
                                   const std::string& _IdScope)
{
    if (!_Node.is_object())
    {
        m_Context.Fail(_JsonPath, "expected an entity object, found " + JsonReader::Describe(_Node));
        return nullptr;
    }
    for (auto it = _Node.begin(); it != _Node.end(); ++it)
        if (!IsOneOf(it.key(), EntityKeys()))
        {
            m_Context.Fail(
                _JsonPath + "/" + it.key(),
                "unknown entity key '" + it.key() +
                    "' (expected id, name, tag, active, transform, components, children or template)");
            return nullptr;
        }

    Entity* entity = nullptr;
    if (_Node.contains("template"))
        entity = BuildTemplateInstance(_Node, _JsonPath, _Parent);
    else
        entity = &m_Context.m_Scene->CreateEntity("Entity", _Parent);
    if (!entity)
        return nullptr;

    std::string childScope;
    if (!ApplyHeader(_Node, _JsonPath, *entity) ||
        !RegisterId(_Node, _JsonPath, *entity, _IdScope, childScope))
        return entity;
    if (_Node.contains("template"))
        return entity;
    if (auto components = _Node.find("components"); components != _Node.end())
        if (!AddComponents(*components, _JsonPath + "/components", *entity))
            return entity;
    if (auto children = _Node.find("children"); children != _Node.end())
    {
        if (!children->is_array())
        {
            m_Context.Fail(_JsonPath + "/children",
                           "expected a list of entities, found " + JsonReader::Describe(*children));
            return entity;
        }
        for (std::size_t i = 0; i < children->size() && !m_Context.Failed(); ++i)
            BuildEntity((*children)[i], _JsonPath + "/children/" + std::to_string(i), entity, childScope);
    }
    return entity;
}

Entity* EntityBuilder::BuildTemplateInstance(const nlohmann::json& _Node, const std::string& _JsonPath,
                                             Entity* _Parent)
{
    const nlohmann::json& path = _Node["template"];
    for (const char* key : {"components", "children"})
        if (_Node.contains(key))
        {
            m_Context.Fail(_JsonPath + "/" + key, std::string("an instance of a template cannot add ") + key);
            return nullptr;
        }
    if (!path.is_string())
    {
        m_Context.Fail(_JsonPath + "/template",
                       "expected a template path, found " + JsonReader::Describe(path));
        return nullptr;
    }
    const std::string templatePath = path.get<std::string>();
    std::string why;
    if (!m_Context.m_Library.CanRead(templatePath, why))
    {
        m_Context.Fail(_JsonPath + "/template", "cannot load the template '" + templatePath + "': " + why);
        return nullptr;
    }
    const auto& outer = m_Context.m_Templates;
    if (std::find(outer.begin(), outer.end(), templatePath) != outer.end())
    {
        std::string chain;
        for (const std::string& each : outer)
            chain += each + " -> ";
        m_Context.Fail(_JsonPath + "/template", "the template '" + templatePath +
                                                    "' contains an instance of itself: " + chain +
                                                    templatePath);
        return nullptr;
    }
    ContentError error;
    Prefab prefab = m_Context.m_Library.LoadTemplate(templatePath, error);
    if (!prefab)
    {
        m_Context.Fail(error);
        return nullptr;
    }
    // The instance is built with its own ids and references, inside the same build.
    return m_Context.m_Library.BuildInstance(*prefab.GetData(), _Parent, m_Context);
}

bool EntityBuilder::ApplyHeader(const nlohmann::json& _Node, const std::string& _JsonPath, Entity& _Entity)
{
    for (const char* key : {"name", "tag"})
        if (auto it = _Node.find(key); it != _Node.end())
        {
            if (!it->is_string())
            {
                m_Context.Fail(_JsonPath + "/" + key, "expected a text, found " + JsonReader::Describe(*it));
                return false;
            }
            if (std::string(key) == "name")
                _Entity.SetName(it->get<std::string>());
            else
                _Entity.SetTag(it->get<std::string>());
        }
    if (auto active = _Node.find("active"); active != _Node.end())
    {
        if (!active->is_boolean())
        {
            m_Context.Fail(_JsonPath + "/active",
                           "expected true or false, found " + JsonReader::Describe(*active));
            return false;
        }
        _Entity.SetActive(active->get<bool>());
    }
    if (auto transform = _Node.find("transform"); transform != _Node.end())
        return ApplyTransform(*transform, _JsonPath + "/transform", _Entity);
    return true;
}

bool EntityBuilder::ApplyTransform(const nlohmann::json& _Transform, const std::string& _JsonPath,
                                   Entity& _Entity)
{
    // The transform's three fields go through the same reader as components' fields.
    struct TransformFields
    {
        Vec3 m_Position;
        Quat m_Rotation;
        Vec3 m_Scale;
        void Visit(FieldVisitor& _Visitor)
        {
            _Visitor.Field("position", m_Position);
            _Visitor.Field("rotation", m_Rotation);
            _Visitor.Field("scale", m_Scale);
        }
    } fields{_Entity.GetLocalPosition(), _Entity.GetLocalRotation(), _Entity.GetLocalScale()};
    JsonReader reader(_Transform, _JsonPath, m_Context);
    fields.Visit(reader);
    if (!reader.Finish("the transform"))
        return false;
    _Entity.SetLocalPosition(fields.m_Position);
    _Entity.SetLocalRotation(fields.m_Rotation);
    _Entity.SetLocalScale(fields.m_Scale);
    return true;
}

bool EntityBuilder::AddComponents(const nlohmann::json& _Components, const std::string& _JsonPath,
                                  Entity& _Entity)
{
    if (!_Components.is_array())
    {
        m_Context.Fail(_JsonPath,
                       "expected a list of components, found " + JsonReader::Describe(_Components));
        return false;
    }
    for (std::size_t i = 0; i < _Components.size(); ++i)
    {
        const nlohmann::json& node = _Components[i];
        const std::string path = _JsonPath + "/" + std::to_string(i);
        const auto type = node.is_object() ? node.find("type") : node.end();
        if (!node.is_object() || type == node.end() || !type->is_string())
        {
            m_Context.Fail(path, "expected a component {\"type\": \"Name\", fields...}, found " +
                                     JsonReader::Describe(node));
            return false;
        }
        const std::string typeName = type->get<std::string>();
        const TypeRegistry::ComponentType* componentType =
            m_Context.m_Library.GetTypes().FindComponent(typeName);
        if (!componentType)
        {
            m_Context.Fail(path + "/type",
                           "unknown component type '" + typeName + "' (known types: " +
                               JsonReader::Join(m_Context.m_Library.GetTypes().ComponentNames()) + ")");
            return false;
        }
        Component& component =
            _Entity.AddComponent(componentType->m_Make(), componentType->m_TickFlags, componentType->m_Name);
        JsonReader reader(node, path, m_Context, {"type"});
        component.Visit(reader);
        if (!reader.Finish(typeName))
            return false;
    }
    return true;
}

bool EntityBuilder::RegisterId(const nlohmann::json& _Node, const std::string& _JsonPath, Entity& _Entity,
                               const std::string& _IdScope, std::string& _ChildScope)
{
    _ChildScope = _IdScope;
    auto id = _Node.find("id");
    if (id == _Node.end())
        return true;
    if (!id->is_string() || id->get<std::string>().empty() ||
        id->get<std::string>().find('/') != std::string::npos)
    {
        m_Context.Fail(_JsonPath + "/id",
                       "expected an id (a text without '/'), found " + JsonReader::Describe(*id));
        return false;
    }
    const std::string full =
        _IdScope.empty() ? id->get<std::string>() : _IdScope + "/" + id->get<std::string>();
    if (m_Context.m_Ids.count(full))
    {
        m_Context.Fail(_JsonPath + "/id", "the id '" + full + "' is used twice in this file");
        return false;
    }
    m_Context.m_Ids.emplace(full, Handle<Entity>(&_Entity));
    _ChildScope = full;
    return true;
}

bool EntityBuilder::ResolveReferences(const std::function<Entity*(const std::string&)>& _FindInScene)
{
    for (const PendingReference& reference : m_Context.m_References)
    {
        if (m_Context.Failed())
            return false;
        Entity* target = nullptr;
        if (reference.m_InScene)
        {
            if (!_FindInScene)
                continue;
            target = _FindInScene(reference.m_Target);
            if (!target)
            {
                Fail(reference, "no object with the id '" + reference.m_Target + "' in the loaded scene");
                return false;
            }
        }
        else
        {
            auto it = m_Context.m_Ids.find(reference.m_Target);
            target = it == m_Context.m_Ids.end() ? nullptr : it->second.Get();
            if (!target)
            {
                Fail(reference, "no entity with the id '" + reference.m_Target + "' in this file");
                return false;
            }
        }
        std::string error;
        if (!reference.m_Apply(*target, error))
        {
            Fail(reference, error);
            return false;
        }
    }
    m_Context.m_References.clear();
    return !m_Context.Failed();
}

void EntityBuilder::HandOverSceneReferences(BuildContext& _Outer)
{
    std::vector<PendingReference> kept;
    for (PendingReference& reference : m_Context.m_References)
    {
        if (!reference.m_InScene)
        {
            kept.push_back(std::move(reference));
            continue;
        }
        if (reference.m_File.empty())
            reference.m_File = m_Context.m_File;
        _Outer.m_References.push_back(std::move(reference));
    }
    m_Context.m_References = std::move(kept);
}

void EntityBuilder::Fail(const PendingReference& _Reference, const std::string& _Message)
{
    if (_Reference.m_File.empty())
        m_Context.Fail(_Reference.m_JsonPath, _Message);
    else
        m_Context.Fail(ContentError{_Reference.m_File, _Reference.m_JsonPath, _Message});
}

} // namespace engine
