#pragma once

#include "engine/content/Prefab.h"
#include "engine/math/MathTypes.h"

#include <string>

namespace engine
{
class FieldVisitor;
}

// One shape of luggage: its name, its 3D model, the picture of its rule widgets, and how the avatar
// carries it (offset in the holding point's space, Euler angles in degrees).
class Shape
{
public:
    void Visit(engine::FieldVisitor& _Visitor);

    std::string m_ShapeName;
    engine::Prefab m_Model;
    // A picture named by text; the UI maps names to pictures.
    std::string m_Picto;
    engine::Vec3 m_HoldPosOffset{0.f, 0.f, 0.f};
    engine::Vec3 m_HoldRot{0.f, 0.f, 0.f};
};
