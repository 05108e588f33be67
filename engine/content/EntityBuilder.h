#pragma once

#include "engine/content/BuildContext.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine
{

class Entity;

// Builds entities from their JSON description into the context's scene: the whole tree first, then
// the references (ResolveReferences). Nothing awakes here; the scene's build mode holds the creation
// call-backs until the caller ends it.
//
// An entity: {"id", "name", "tag", "active", "transform": {"position", "rotation", "scale"},
//             "components": [{"type": ..., fields}], "children": [...]}, or an instance of a template:
//            {"template": "prefabs/Coin", "id", "name", "tag", "active", "transform"}.
class EntityBuilder
{
public:
    explicit EntityBuilder(BuildContext& _Context) : m_Context(_Context) {}

    // Builds each node of a JSON list; the entities built so far are returned even on failure, so that
    // the caller can discard them.
    std::vector<Entity*> BuildList(const nlohmann::json& _Entities, const JsonPath& _JsonPath,
                                   Entity* _Parent);
    // _IdScope: the full id of the nearest ancestor that has one, under which the entity's own id goes.
    Entity* BuildEntity(const nlohmann::json& _Node, const JsonPath& _JsonPath, Entity* _Parent,
                        const std::string& _IdScope);
    // Fills the references met while building; {"scene": id} ones are looked up with _FindInScene
    // (skipped when it is empty, as when a template is only checked).
    bool ResolveReferences(const std::function<Entity*(const std::string&)>& _FindInScene);
    // Moves the {"scene": id} references met so far to an enclosing build, which fills them once the
    // whole of it exists; each keeps naming this build's file in its errors.
    void HandOverSceneReferences(BuildContext& _Outer);

private:
    // The values of an entity's keys, none for those it leaves out.
    struct Keys
    {
        const nlohmann::json* m_Id = nullptr;
        const nlohmann::json* m_Name = nullptr;
        const nlohmann::json* m_Tag = nullptr;
        const nlohmann::json* m_Active = nullptr;
        const nlohmann::json* m_Transform = nullptr;
        const nlohmann::json* m_Components = nullptr;
        const nlohmann::json* m_Children = nullptr;
        const nlohmann::json* m_Template = nullptr;
    };

    // Refuses a key that is not an entity key.
    bool ReadKeys(const nlohmann::json& _Node, const JsonPath& _JsonPath, Keys& _Keys);
    bool ApplyHeader(const Keys& _Keys, const JsonPath& _JsonPath, Entity& _Entity);
    bool ApplyTransform(const nlohmann::json& _Transform, const JsonPath& _JsonPath, Entity& _Entity);
    bool AddComponents(const nlohmann::json& _Components, const JsonPath& _JsonPath, Entity& _Entity);
    // _ChildScope: the scope of the entity's children, which lives as long as the build.
    bool RegisterId(const Keys& _Keys, const JsonPath& _JsonPath, Entity& _Entity,
                    const std::string& _IdScope, const std::string*& _ChildScope);
    Entity* BuildTemplateInstance(const Keys& _Keys, const JsonPath& _JsonPath, Entity* _Parent);
    void Fail(const PendingReference& _Reference, const std::string& _Message);

    BuildContext& m_Context;
};

} // namespace engine
