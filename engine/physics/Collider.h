#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/Bounds.h"

namespace engine
{

// A volume of an entity: a trigger (reports who enters and leaves) or a solid that moving bodies slide
// along. Shapes are tested as world boxes, which suits the game's upright, axis-aligned props.
class Collider : public Component
{
public:
    void Visit(FieldVisitor& _Visitor) override;
    void Awake() override;
    void OnDestroy() override;

    virtual Bounds GetBounds() const = 0;
    // What the world box depends on besides the entity's transform and m_Center: a box's size, a sphere's
    // radius.
    virtual Vec3 GetShapeSize() const = 0;
    // Exact for spheres; boxes use their bounds. Never true for two shapes whose bounds are apart.
    virtual bool Overlaps(const Collider& _Other) const;

    bool m_IsTrigger = false;
    Vec3 m_Center{0.f};
};

} // namespace engine
