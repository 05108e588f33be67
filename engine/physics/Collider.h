#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace engine
{

// World-space axis-aligned box.
struct Bounds
{
    Vec3 m_Min{0.f};
    Vec3 m_Max{0.f};

    bool Overlaps(const Bounds& _Other) const
    {
        return m_Min.x < _Other.m_Max.x && _Other.m_Min.x < m_Max.x && m_Min.y < _Other.m_Max.y &&
               _Other.m_Min.y < m_Max.y && m_Min.z < _Other.m_Max.z && _Other.m_Min.z < m_Max.z;
    }
};

// A volume of an entity: a trigger (reports who enters and leaves) or a solid that moving bodies slide
// along. Shapes are tested as world boxes, which suits the game's upright, axis-aligned props.
class Collider : public Component
{
public:
    void Visit(FieldVisitor& _Visitor) override;
    void Awake() override;
    void OnDestroy() override;

    virtual Bounds GetBounds() const = 0;
    // Exact for spheres; boxes use their bounds.
    virtual bool Overlaps(const Collider& _Other) const;

    bool m_IsTrigger = false;
    Vec3 m_Center{0.f};
};

} // namespace engine
