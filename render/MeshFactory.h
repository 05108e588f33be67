#pragma once

#include "render/MeshData.h"

#include <string_view>

namespace render
{

// The procedural low-poly meshes that MeshRenderer::m_Mesh names. Each fits the unit cube centred on
// the origin (the capsule is two units tall, as a standing figure's body), so an entity's scale is the
// object's size. Every mesh carries the same three blend shapes, so any body can show the luggage
// details: c_ShapeTaller grows it upwards from its base, c_ShapeWider widens it, c_ShapeBulge swells
// its middle.
class MeshFactory
{
public:
    MeshFactory() = delete;

    static constexpr int c_ShapeTaller = 0;
    static constexpr int c_ShapeWider = 1;
    static constexpr int c_ShapeBulge = 2;

    // "box", "rounded_box", "cylinder", "sphere", "capsule", "plane", "cone"; false for other names.
    static bool IsKnown(std::string_view _Name);
    // The named mesh; a box for an unknown name, so a typing mistake in content still shows something.
    static MeshData Make(std::string_view _Name);

    static MeshData Box();
    // _Radius is the rounding of the edges, in units of the box (below 0.5).
    static MeshData RoundedBox(float _Radius = 0.14f, int _Steps = 2);
    static MeshData Cylinder(int _Segments = 16);
    static MeshData Cone(int _Segments = 16);
    static MeshData Sphere(int _Rings = 8, int _Segments = 14);
    static MeshData Capsule(int _Rings = 4, int _Segments = 14);
    // In the XZ plane, facing +Y.
    static MeshData Plane();

private:
    static void AddBlendShapes(MeshData& _Mesh);
};

} // namespace render
