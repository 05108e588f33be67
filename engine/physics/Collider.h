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
    // Exact for spheres; boxes use their bounds. Never true for two shapes whose bounds are apart.
    virtual bool Overlaps(const Collider& _Other) const;

    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool _IsTrigger);
    Vec3 GetCenter() const { return m_Center; }
    // The shape is written through its setters, which tell the physics to measure it again: a step does
    // not look at every volume's shape.
    void SetCenter(Vec3 _Center);

protected:
    void OnShapeChanged();

    bool m_IsTrigger = false;
    Vec3 m_Center{0.f};
};

} // namespace engine
