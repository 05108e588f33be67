/*
 * Generates low-poly meshes from a few shared builders. Box and RoundedBox walk the face table,
 * while the round bodies stack vertex rings from bottom to top and stitch neighbours together; the
 * cylinder and cone close with flat caps. Faces own their vertices where normals or texture
 * coordinates differ, so positions are often duplicated. AddBlendShapes comes last in each mesh,
 * because it writes one offset per shape for each vertex present at that moment.
 */
#include "render/MeshFactory.h"

#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render
{

namespace
{
using engine::Vec2;
using engine::Vec3;

constexpr float c_TwoPi = engine::Math::c_Pi * 2.f;

// Corner coordinates of the six faces: normal, then the two axes spanning the face.
struct Face
{
    Vec3 m_Normal;
    Vec3 m_U;
    Vec3 m_V;
};

// In each row U cross V points against the normal: for +X, (0,0,1) x (0,1,0) = (-1,0,0). Box and
// RoundedBox therefore go along V before U to wind counter-clockwise; a row that breaks this would
// turn its face inside out.
const Face c_Faces[6] = {
    {Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)},  {Vec3(-1, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0)},
    {Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)},  {Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(0, 0, -1)},
    {Vec3(0, 0, 1), Vec3(-1, 0, 0), Vec3(0, 1, 0)}, {Vec3(0, 0, -1), Vec3(1, 0, 0), Vec3(0, 1, 0)},
};

// Grid lines across one face of a rounded box: denser inside the rounded bands.
std::vector<float> FaceLines(float _Radius, int _Steps)
{
    std::vector<float> lines;
    // With a radius of 0.14 and 2 steps the two loops give -0.5, -0.43, -0.36, 0.36, 0.43, 0.5:
    // nothing between the bands, as the middle is flat. _Steps must be above 0, as it divides.
    for (int i = 0; i <= _Steps; ++i)
        lines.push_back(-0.5f + _Radius * static_cast<float>(i) / static_cast<float>(_Steps));
    for (int i = _Steps; i >= 0; --i)
        lines.push_back(0.5f - _Radius * static_cast<float>(i) / static_cast<float>(_Steps));
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// A closed ring of vertices at height _Y and radius _Radius, the seam doubled for the texture.
void AddRing(MeshData& _Mesh, int _Segments, float _Y, float _Radius, float _NormalY, float _V)
{
    // The horizontal share comes from the normal's height and not from _Radius, so a ring shrunk
    // to a point still has valid normals. The max keeps rounding from taking the root of a
    // negative number.
    const float horizontal = std::sqrt(std::max(0.f, 1.f - _NormalY * _NormalY));
    // Runs through _Segments inclusive: 16 segments give 17 vertices, the last at the place of the
    // first but with u = 1 instead of 0.
    for (int s = 0; s <= _Segments; ++s)
    {
        const float u = static_cast<float>(s) / static_cast<float>(_Segments);
        const float angle = u * c_TwoPi;
        const Vec3 direction(std::sin(angle), 0.f, std::cos(angle));
        _Mesh.AddVertex(Vec3(direction.x * _Radius, _Y, direction.z * _Radius),
                        glm::normalize(Vec3(direction.x * horizontal, _NormalY, direction.z * horizontal)),
                        Vec2(u, _V));
    }
}

// Quads between two consecutive rings made by AddRing.
void JoinRings(MeshData& _Mesh, std::uint16_t _Lower, std::uint16_t _Upper, int _Segments)
{
    // The doubled seam lets a + 1 and b + 1 stay inside their rings without a modulo. Where a ring
    // has radius 0, one triangle of each quad has no area.
    for (int s = 0; s < _Segments; ++s)
    {
        const auto a = static_cast<std::uint16_t>(_Lower + s);
        const auto b = static_cast<std::uint16_t>(_Upper + s);
        _Mesh.AddQuad(a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1), b);
    }
}

// A flat disc facing up (+1) or down (-1) at height _Y.
void AddCap(MeshData& _Mesh, int _Segments, float _Y, float _Facing)
{
    const Vec3 normal(0.f, _Facing, 0.f);
    // The cap needs its own rim vertices, since its normals point straight up or down while those
    // of a side lean outwards. The rim radius is fixed at 0.5.
    const std::uint16_t centre = _Mesh.AddVertex(Vec3(0.f, _Y, 0.f), normal, Vec2(0.5f, 0.5f));
    for (int s = 0; s <= _Segments; ++s)
    {
        const float angle = static_cast<float>(s) / static_cast<float>(_Segments) * c_TwoPi;
        const Vec2 p(std::sin(angle) * 0.5f, std::cos(angle) * 0.5f);
        _Mesh.AddVertex(Vec3(p.x, _Y, p.y), normal, p + Vec2(0.5f));
    }
    for (int s = 0; s < _Segments; ++s)
    {
        const auto a = static_cast<std::uint16_t>(centre + 1 + s);
        // Counter-clockwise seen from the side the cap faces, as every other face.
        if (_Facing > 0.f)
            _Mesh.AddTriangle(centre, a, static_cast<std::uint16_t>(a + 1));
        else
            _Mesh.AddTriangle(centre, static_cast<std::uint16_t>(a + 1), a);
    }
}
} // namespace

bool MeshFactory::IsKnown(std::string_view _Name)
{
    // Keep this list in step with Make: a shape missing here would be made there but reported as
    // unknown.
    for (std::string_view known : {"box", "rounded_box", "cylinder", "sphere", "capsule", "plane", "cone"})
        if (_Name == known)
            return true;
    return false;
}

MeshData MeshFactory::Make(std::string_view _Name)
{
    if (_Name == "rounded_box")
        return RoundedBox();
    if (_Name == "cylinder")
        return Cylinder();
    if (_Name == "sphere")
        return Sphere();
    if (_Name == "capsule")
        return Capsule();
    if (_Name == "plane")
        return Plane();
    if (_Name == "cone")
        return Cone();
    return Box();
}

MeshData MeshFactory::Box()
{
    MeshData mesh;
    for (const Face& face : c_Faces)
    {
        const Vec3 centre = face.m_Normal * 0.5f;
        // Read before the corners are added, so first is this face's corner (0,0). Four own
        // vertices per face, 24 in all, keep the edges hard.
        const auto first = static_cast<std::uint16_t>(mesh.m_Vertices.size());
        for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
            mesh.AddVertex(centre + face.m_U * (corner.x - 0.5f) + face.m_V * (corner.y - 0.5f),
                           face.m_Normal, corner);
        // Counter-clockwise seen from outside, as every mesh here.
        mesh.AddQuad(first, static_cast<std::uint16_t>(first + 3), static_cast<std::uint16_t>(first + 2),
                     static_cast<std::uint16_t>(first + 1));
    }
    AddBlendShapes(mesh);
    return mesh;
}

MeshData MeshFactory::RoundedBox(float _Radius, int _Steps)
{
    // The upper limit keeps inner below 0.5, so each grid point lies outside the inner box and the
    // normalize below never gets a zero vector.
    const float radius = std::clamp(_Radius, 0.01f, 0.49f);
    const int steps = std::max(1, _Steps);
    const std::vector<float> lines = FaceLines(radius, steps);
    const auto count = static_cast<int>(lines.size());
    const float inner = 0.5f - radius;
    MeshData mesh;
    for (const Face& face : c_Faces)
    {
        const auto first = static_cast<std::uint16_t>(mesh.m_Vertices.size());
        for (int j = 0; j < count; ++j)
            for (int i = 0; i < count; ++i)
            {
                const Vec3 onCube = face.m_Normal * 0.5f + face.m_U * lines[static_cast<std::size_t>(i)] +
                                    face.m_V * lines[static_cast<std::size_t>(j)];
                // The point pushed out from the inner box: flat on the faces, round over edges.
                const Vec3 core = glm::clamp(onCube, Vec3(-inner), Vec3(inner));
                // With radius 0.14 the edge point (0.5, 0.5, 0) has core (0.36, 0.36, 0) and
                // direction (0.707, 0.707, 0), so it lands at about (0.459, 0.459, 0). The
                // neighbouring face computes the same point and normal, so the shading runs on
                // across the seam.
                const Vec3 out = glm::normalize(onCube - core);
                mesh.AddVertex(core + out * radius, out,
                               Vec2(lines[static_cast<std::size_t>(i)] + 0.5f,
                                    lines[static_cast<std::size_t>(j)] + 0.5f));
            }
        for (int j = 0; j + 1 < count; ++j)
            for (int i = 0; i + 1 < count; ++i)
            {
                // Rows run along V and columns along U: with 6 lines, d = a + 6 is the point one
                // row on.
                const auto a = static_cast<std::uint16_t>(first + j * count + i);
                const auto d = static_cast<std::uint16_t>(a + count);
                mesh.AddQuad(a, d, static_cast<std::uint16_t>(d + 1), static_cast<std::uint16_t>(a + 1));
            }
    }
    AddBlendShapes(mesh);
    return mesh;
}

MeshData MeshFactory::Cylinder(int _Segments)
{
    const int segments = std::max(3, _Segments);
    MeshData mesh;
    const auto lower = static_cast<std::uint16_t>(mesh.m_Vertices.size());
    AddRing(mesh, segments, -0.5f, 0.5f, 0.f, 0.f);
    const auto upper = static_cast<std::uint16_t>(mesh.m_Vertices.size());
    AddRing(mesh, segments, 0.5f, 0.5f, 0.f, 1.f);
    JoinRings(mesh, lower, upper, segments);
    AddCap(mesh, segments, 0.5f, 1.f);
    AddCap(mesh, segments, -0.5f, -1.f);
    AddBlendShapes(mesh);
    return mesh;
}

MeshData MeshFactory::Cone(int _Segments)
{
    const int segments = std::max(3, _Segments);
    MeshData mesh;
    // The side's normals lean up by the slope (radius 0.5 over height 1).
    const float normalY = 0.5f / std::sqrt(1.25f);
    const auto lower = static_cast<std::uint16_t>(mesh.m_Vertices.size());
    AddRing(mesh, segments, -0.5f, 0.5f, normalY, 0.f);
    const auto upper = static_cast<std::uint16_t>(mesh.m_Vertices.size());
    // The tip is a full ring of radius 0, not a single vertex, so each segment keeps its own
    // normal and u up to the top.
    AddRing(mesh, segments, 0.5f, 0.f, normalY, 1.f);
    JoinRings(mesh, lower, upper, segments);
    AddCap(mesh, segments, -0.5f, -1.f);
    AddBlendShapes(mesh);
    return mesh;
}

MeshData MeshFactory::Sphere(int _Rings, int _Segments)
{
    const int rings = std::max(2, _Rings);
    const int segments = std::max(3, _Segments);
    MeshData mesh;
    std::uint16_t previous = 0;
    for (int r = 0; r <= rings; ++r)
    {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        // The angle from the top: v = 0 gives pi and the bottom pole, v = 1 gives 0 and the top.
        // Rings thus rise, as JoinRings needs for faces that look outwards.
        const float polar = engine::Math::c_Pi * (1.f - v);
        const auto start = static_cast<std::uint16_t>(mesh.m_Vertices.size());
        AddRing(mesh, segments, 0.5f * std::cos(polar), 0.5f * std::sin(polar), std::cos(polar), v);
        if (r > 0)
            JoinRings(mesh, previous, start, segments);
        previous = start;
    }
    AddBlendShapes(mesh);
    return mesh;
}

MeshData MeshFactory::Capsule(int _Rings, int _Segments)
{
    const int rings = std::max(1, _Rings);
    const int segments = std::max(3, _Segments);
    MeshData mesh;
    std::uint16_t previous = 0;
    bool first = true;
    // Lower cap from the pole to the equator, then the upper cap from its equator to the pole.
    for (int half = 0; half < 2; ++half)
        for (int r = 0; r <= rings; ++r)
        {
            const float t = static_cast<float>(r) / static_cast<float>(rings);
            const float polar = engine::Math::c_Pi * 0.5f * (half == 0 ? 2.f - t : 1.f - t);
            const float centre = half == 0 ? -0.5f : 0.5f;
            const float y = centre + 0.5f * std::cos(polar);
            const auto start = static_cast<std::uint16_t>(mesh.m_Vertices.size());
            AddRing(mesh, segments, y, 0.5f * std::sin(polar), std::cos(polar), (y + 1.f) * 0.5f);
            // Only the very first ring has nothing below it. At the change of halves this joins
            // the equator at y = -0.5 to the one at y = 0.5, which forms the straight side.
            if (!first)
                JoinRings(mesh, previous, start, segments);
            previous = start;
            first = false;
        }
    AddBlendShapes(mesh);
    return mesh;
}

MeshData MeshFactory::Plane()
{
    MeshData mesh;
    const Vec3 up(0.f, 1.f, 0.f);
    const auto a = mesh.AddVertex(Vec3(-0.5f, 0.f, -0.5f), up, Vec2(0.f, 0.f));
    const auto b = mesh.AddVertex(Vec3(0.5f, 0.f, -0.5f), up, Vec2(1.f, 0.f));
    const auto c = mesh.AddVertex(Vec3(0.5f, 0.f, 0.5f), up, Vec2(1.f, 1.f));
    const auto d = mesh.AddVertex(Vec3(-0.5f, 0.f, 0.5f), up, Vec2(0.f, 1.f));
    mesh.AddQuad(a, d, c, b);
    AddBlendShapes(mesh);
    return mesh;
}

void MeshFactory::AddBlendShapes(MeshData& _Mesh)
{
    // Starting from three empty lists keeps the offsets in the order of the vertices. A vertex
    // added after this call would have none.
    _Mesh.m_BlendShapes.assign(3, {});
    for (const MeshData::Vertex& vertex : _Mesh.m_Vertices)
    {
        const Vec3 p = vertex.m_Position;
        // Heights from the base so a grown body still stands on what it stood on.
        const float fromBase = glm::clamp(p.y + 0.5f, 0.f, 2.f);
        // 1 at half height and 0 at y = -0.5 and 0.5; y = 0.36 gives 1 - 4 * 0.1296 = 0.48. The
        // max stops the capsule's caps, which lie beyond, from being pulled inwards.
        const float belly = std::max(0.f, 1.f - 4.f * p.y * p.y);
        _Mesh.m_BlendShapes[c_ShapeTaller].push_back(Vec3(0.f, fromBase * 0.35f, 0.f));
        _Mesh.m_BlendShapes[c_ShapeWider].push_back(Vec3(p.x * 0.4f, 0.f, p.z * 0.2f));
        _Mesh.m_BlendShapes[c_ShapeBulge].push_back(Vec3(p.x * 0.25f, 0.f, p.z * 0.8f) * belly);
    }
}

} // namespace render
