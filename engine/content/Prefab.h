#pragma once

#include "engine/math/MathTypes.h"

#include <memory>
#include <string>

namespace engine
{

struct TemplateData;
class Entity;
class Scene;

// A reference to an entity template ({"template": "prefabs/Coin"}). Empty when the field was not set.
class Prefab
{
public:
    Prefab() = default;
    explicit Prefab(std::shared_ptr<const TemplateData> _Data) : m_Data(std::move(_Data)) {}

    explicit operator bool() const { return m_Data != nullptr; }
    const std::shared_ptr<const TemplateData>& GetData() const { return m_Data; }
    const std::string& GetPath() const;

    // Builds a new copy of the template under _Parent (none: a root of the scene), with its local
    // transform as authored; references inside the template point at the new objects, and its
    // creation call-backs have run when this returns. None (with an error logged) when it cannot.
    Entity* Instantiate(Scene& _Scene, Entity* _Parent = nullptr) const;
    // The same, placed at a world position and orientation.
    Entity* Instantiate(Scene& _Scene, Vec3 _Position, Quat _Rotation, Entity* _Parent = nullptr) const;

private:
    std::shared_ptr<const TemplateData> m_Data;
};

} // namespace engine
