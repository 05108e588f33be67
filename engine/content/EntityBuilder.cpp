/*
 * Turns parsed JSON entity nodes into live entities of the scene held by a build context, then
 * links them by id. BuildList walks the top-level nodes; BuildEntity creates one entity, applies
 * its header, registers its id, adds its components and recurses into its children, or delegates
 * to the library for an instance of a template. The methods share the context, which collects the
 * ids, the pending references and the error, and failure is read from there as well as from return
 * values. References are resolved only once the entities exist, so one may name an entity that
 * comes later in the file. A build nested in another calls HandOverSceneReferences before
 * ResolveReferences, because the latter empties the list.
 */
#include "engine/content/EntityBuilder.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonReader.h"
#include "engine/content/TemplateData.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace engine
{

namespace
{
// The value of a key of an object; none when absent or when _Node is no object.
const nlohmann::json* FindKey(const nlohmann::json& _Node, std::string_view _Key)
{
    if (!_Node.is_object())
        return nullptr;
    // The reference avoids copying the object, so the returned pointer aims into the caller's
    // document and is good only as long as that document is unchanged.
    const auto& object = _Node.get_ref<const nlohmann::json::object_t&>();
    const auto it = object.find(_Key);
    return it == object.end() ? nullptr : &it->second;
}
} // namespace

// Stops at the first failure. The list can then still hold entities, even a half-built last one,
// so the caller must ask the context whether the build failed rather than test for an empty
// result.
std::vector<Entity*> EntityBuilder::BuildList(const nlohmann::json& _Entities, const JsonPath& _JsonPath,
                                              Entity* _Parent)
{
    std::vector<Entity*> built;
    if (!_Entities.is_array())
    {
        m_Context.Fail(_JsonPath, "expected a list of entities, found " + JsonReader::Describe(_Entities));
        return built;
    }
    // Top-level ids have no prefix. The string must outlive the loop, as BuildEntity keeps
    // pointers to it while it descends.
    const std::string noScope;
    for (std::size_t i = 0; i < _Entities.size() && !m_Context.Failed(); ++i)
        if (Entity* entity = BuildEntity(_Entities[i], JsonPath(_JsonPath, i), _Parent, noScope))
            built.push_back(entity);
    return built;
}

// Sorts the node's values into _Keys by pointer, without copying. The node must already be known
// to be an object, since get_ref throws otherwise. An absent key leaves its pointer as it was,
// while a key written as null gets a pointer to a JSON null: "template": null therefore still
// counts as a template and is refused for not being a text.
bool EntityBuilder::ReadKeys(const nlohmann::json& _Node, const JsonPath& _JsonPath, Keys& _Keys)
{
    // Pairs each accepted key with the member that receives it. A new key needs an entry here, a
    // member in Keys and a mention in the error text below.
    static constexpr std::pair<std::string_view, const nlohmann::json * Keys::*> c_Keys[] = {
        {"id", &Keys::m_Id},
        {"name", &Keys::m_Name},
        {"tag", &Keys::m_Tag},
        {"active", &Keys::m_Active},
        {"transform", &Keys::m_Transform},
        {"components", &Keys::m_Components},
        {"children", &Keys::m_Children},
        {"template", &Keys::m_Template}};
    for (const auto& [key, value] : _Node.get_ref<const nlohmann::json::object_t&>())
    {
        const auto known = std::find_if(std::begin(c_Keys), std::end(c_Keys),
                                        [&key = key](const auto& _Known) { return _Known.first == key; });
        if (known == std::end(c_Keys))
        {
            m_Context.Fail(
                JsonPath(_JsonPath, key),
                "unknown entity key '" + key +
                    "' (expected id, name, tag, active, transform, components, children or template)");
            return false;
        }
        _Keys.*(known->second) = &value;
    }
    return true;
}

// Returns null when no entity was made. If a later step fails, the entity is returned although
// incomplete, with the error in the context; removing it is left to the owner of the build.
Entity* EntityBuilder::BuildEntity(const nlohmann::json& _Node, const JsonPath& _JsonPath, Entity* _Parent,
                                   const std::string& _IdScope)
{
    if (!_Node.is_object())
    {
        m_Context.Fail(_JsonPath, "expected an entity object, found " + JsonReader::Describe(_Node));
        return nullptr;
    }
    Keys keys;
    if (!ReadKeys(_Node, _JsonPath, keys))
        return nullptr;

    Entity* entity = nullptr;
    if (keys.m_Template)
        entity = BuildTemplateInstance(keys, _JsonPath, _Parent);
    else
    {
        // Named at once when it can be; ApplyHeader reports a name that is not a text.
        const nlohmann::json* name = keys.m_Name;
        entity = &m_Context.m_Scene->CreateEntity(
            name && name->is_string() ? name->get_ref<const std::string&>() : std::string("Entity"), _Parent);
    }
    if (!entity)
        return nullptr;

    // Children inherit this scope unless RegisterId redirects it to the entity's own full id. With
    // "car" above an entity without id above "wheel", the last is registered as "car/wheel", since
    // the middle one passes on the scope it was given.
    const std::string* childScope = &_IdScope;
    if (!ApplyHeader(keys, _JsonPath, *entity) || !RegisterId(keys, _JsonPath, *entity, _IdScope, childScope))
        return entity;
    // An instance got its components and children from its template, and BuildTemplateInstance has
    // refused such keys in the node, so nothing remains to be read.
    if (keys.m_Template)
        return entity;
    if (keys.m_Components && !AddComponents(*keys.m_Components, JsonPath(_JsonPath, "components"), *entity))
        return entity;
    if (const nlohmann::json* children = keys.m_Children)
    {
        const JsonPath childrenPath(_JsonPath, "children");
        if (!children->is_array())
        {
            m_Context.Fail(childrenPath,
                           "expected a list of entities, found " + JsonReader::Describe(*children));
            return entity;
        }
        for (std::size_t i = 0; i < children->size() && !m_Context.Failed(); ++i)
            BuildEntity((*children)[i], JsonPath(childrenPath, i), entity, *childScope);
    }
    return entity;
}

Entity* EntityBuilder::BuildTemplateInstance(const Keys& _Keys, const JsonPath& _JsonPath, Entity* _Parent)
{
    // Presence alone is refused, even an empty list, and before anything is created.
    for (const auto& [key, value] :
         {std::pair{"components", _Keys.m_Components}, std::pair{"children", _Keys.m_Children}})
        if (value)
        {
            m_Context.Fail(JsonPath(_JsonPath, key),
                           std::string("an instance of a template cannot add ") + key);
            return nullptr;
        }
    const nlohmann::json& path = *_Keys.m_Template;
    const JsonPath templatePath(_JsonPath, "template");
    if (!path.is_string())
    {
        m_Context.Fail(templatePath, "expected a template path, found " + JsonReader::Describe(path));
        return nullptr;
    }
    const std::string& name = path.get_ref<const std::string&>();
    std::string why;
    if (!m_Context.m_Library.CanRead(name, why))
    {
        m_Context.Fail(templatePath, "cannot load the template '" + name + "': " + why);
        return nullptr;
    }
    // The templates being built around this node, outermost first. Meeting one of them again would
    // recurse without end: inside A then B, an instance of A is refused with the chain "A -> B ->
    // A". Using the same template twice side by side is not affected.
    const auto& outer = m_Context.m_Templates;
    if (std::find(outer.begin(), outer.end(), name) != outer.end())
    {
        std::string chain;
        for (std::string_view each : outer)
            (chain += each) += " -> ";
        m_Context.Fail(templatePath,
                       "the template '" + name + "' contains an instance of itself: " + chain + name);
        return nullptr;
    }
    ContentError error;
    Prefab prefab = m_Context.m_Library.LoadTemplate(name, error);
    if (!prefab)
    {
        // The error is passed on as it came, so that it keeps the file and path set by the load
        // instead of those of this node.
        m_Context.Fail(error);
        return nullptr;
    }
    // The instance is built with its own ids and references, inside the same build.
    return m_Context.m_Library.BuildInstance(*prefab.GetData(), _Parent, m_Context);
}

// Applies only the keys that are present, so an instance keeps its template's values for the
// others. Both texts are checked before either is applied, which also makes the get_ref calls
// below valid.
bool EntityBuilder::ApplyHeader(const Keys& _Keys, const JsonPath& _JsonPath, Entity& _Entity)
{
    for (const auto& [key, text] : {std::pair{"name", _Keys.m_Name}, std::pair{"tag", _Keys.m_Tag}})
        if (text && !text->is_string())
        {
            m_Context.Fail(JsonPath(_JsonPath, key), "expected a text, found " + JsonReader::Describe(*text));
            return false;
        }
    // An entity of this file got its name when it was made; an instance has its template's.
    if (_Keys.m_Name && _Keys.m_Name->get_ref<const std::string&>() != _Entity.GetName())
        _Entity.SetName(_Keys.m_Name->get_ref<const std::string&>());
    if (_Keys.m_Tag)
        _Entity.SetTag(_Keys.m_Tag->get_ref<const std::string&>());
    if (const nlohmann::json* active = _Keys.m_Active)
    {
        if (!active->is_boolean())
        {
            m_Context.Fail(JsonPath(_JsonPath, "active"),
                           "expected true or false, found " + JsonReader::Describe(*active));
            return false;
        }
        _Entity.SetActive(active->get<bool>());
    }
    if (_Keys.m_Transform)
        return ApplyTransform(*_Keys.m_Transform, JsonPath(_JsonPath, "transform"), _Entity);
    return true;
}

bool EntityBuilder::ApplyTransform(const nlohmann::json& _Transform, const JsonPath& _JsonPath,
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
    // The entity is touched only after the whole transform has been read without error, so a bad
    // scale does not leave a new position behind.
    if (!reader.Finish("the transform"))
        return false;
    _Entity.SetLocalPosition(fields.m_Position);
    _Entity.SetLocalRotation(fields.m_Rotation);
    _Entity.SetLocalScale(fields.m_Scale);
    return true;
}

// Adds the components in list order and stops at the first bad one; those before it stay on the
// entity.
bool EntityBuilder::AddComponents(const nlohmann::json& _Components, const JsonPath& _JsonPath,
                                  Entity& _Entity)
{
    if (!_Components.is_array())
    {
        m_Context.Fail(_JsonPath,
                       "expected a list of components, found " + JsonReader::Describe(_Components));
        return false;
    }
    const TypeRegistry& types = m_Context.m_Library.GetTypes();
    for (std::size_t i = 0; i < _Components.size(); ++i)
    {
        const nlohmann::json& node = _Components[i];
        const JsonPath path(_JsonPath, i);
        // FindKey gives null for a node that is no object, so a bare text in the list ends in the
        // same error as an object without "type".
        const nlohmann::json* type = FindKey(node, "type");
        if (!type || !type->is_string())
        {
            m_Context.Fail(path, "expected a component {\"type\": \"Name\", fields...}, found " +
                                     JsonReader::Describe(node));
            return false;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const TypeRegistry::ComponentType* componentType = types.FindComponent(typeName);
        if (!componentType)
        {
            m_Context.Fail(JsonPath(path, "type"),
                           "unknown component type '" + typeName +
                               "' (known types: " + JsonReader::Join(types.ComponentNames()) + ")");
            return false;
        }
        // The component belongs to the entity before its fields are read, so it remains attached
        // when reading them fails.
        Component& component =
            _Entity.AddComponent(componentType->m_Make(), componentType->m_TickFlags, componentType->m_Name);
        JsonReader reader(node, path, m_Context, "type");
        component.Visit(reader);
        if (!reader.Finish(typeName))
            return false;
    }
    return true;
}

// Records the entity under its scoped id and points _ChildScope at that id. Without an id it
// succeeds and leaves _ChildScope alone.
bool EntityBuilder::RegisterId(const Keys& _Keys, const JsonPath& _JsonPath, Entity& _Entity,
                               const std::string& _IdScope, const std::string*& _ChildScope)
{
    const nlohmann::json* id = _Keys.m_Id;
    if (!id)
        return true;
    const JsonPath idPath(_JsonPath, "id");
    // The slash joins scopes: an id written "a/b" could not be told from "b" inside "a".
    if (!id->is_string() || id->get_ref<const std::string&>().empty() ||
        id->get_ref<const std::string&>().find('/') != std::string::npos)
    {
        m_Context.Fail(idPath, "expected an id (a text without '/'), found " + JsonReader::Describe(*id));
        return false;
    }
    const std::string& own = id->get_ref<const std::string&>();
    std::string full = _IdScope.empty() ? own : _IdScope + "/" + own;
    // An existing entry is left untouched, so a duplicate never replaces the first entity. The
    // same own id is fine in different scopes, as "left/wheel" and "right/wheel".
    const auto [it, added] = m_Context.m_Ids.try_emplace(std::move(full));
    if (!added)
    {
        m_Context.Fail(idPath, "the id '" + it->first + "' is used twice in this file");
        return false;
    }
    it->second = Handle<Entity>(&_Entity);
    // The map's keys stay where they are while it grows.
    _ChildScope = &it->first;
    return true;
}

// Fills the pending references in the order they were recorded and stops at the first that fails,
// leaving the list as it is.
bool EntityBuilder::ResolveReferences(const std::function<Entity*(const std::string&)>& _FindInScene)
{
    for (const PendingReference& reference : m_Context.m_References)
    {
        if (m_Context.Failed())
            return false;
        Entity* target = nullptr;
        if (reference.m_InScene)
        {
            // Without a finder, references into the scene are passed over, and the clear at the
            // end drops them.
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
            // An unknown id and a handle that no longer yields an entity are reported alike.
            target = it == m_Context.m_Ids.end() ? nullptr : it->second.Get();
            if (!target)
            {
                Fail(reference, "no entity with the id '" + reference.m_Target + "' in this file");
                return false;
            }
        }
        std::string error;
        if (!reference.m_Apply(reference, *target, error))
        {
            Fail(reference, error);
            return false;
        }
    }
    m_Context.m_References.clear();
    // With an empty list the check inside the loop never runs, so an earlier failure of the build
    // is caught here.
    return !m_Context.Failed();
}

// Moves the references into the scene to the outer build and keeps the others, whose ids are known
// only to this build.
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
        // An empty file stands for the file of the context that holds the reference, so it must be
        // filled in before the move or errors would name the outer file. One already set stays, so
        // a reference passed up through several levels still names where it was written.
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
