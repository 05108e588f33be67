#pragma once

#include "engine/math/MathTypes.h"

#include <cstdint>
#include <vector>

namespace render
{

// A triangle mesh on the CPU, as the procedural generators make it: unit sized, centred on the origin.
struct MeshData
{
    struct Vertex
    {
        engine::Vec3 m_Position{0.f, 0.f, 0.f};
        engine::Vec3 m_Normal{0.f, 1.f, 0.f};
        engine::Vec2 m_Uv{0.f, 0.f};
    };

    std::vector<Vertex> m_Vertices;
    std::vector<std::uint16_t> m_Indices;
    // Per blend shape, one position offset per vertex (applied fully at a weight of 100).
    std::vector<std::vector<engine::Vec3>> m_BlendShapes;

    std::size_t GetTriangleCount() const { return m_Indices.size() / 3; }
    // Index of the vertex added.
    std::uint16_t AddVertex(engine::Vec3 _Position, engine::Vec3 _Normal, engine::Vec2 _Uv);
    void AddTriangle(std::uint16_t _A, std::uint16_t _B, std::uint16_t _C);
    // Two triangles a-b-c and a-c-d.
    void AddQuad(std::uint16_t _A, std::uint16_t _B, std::uint16_t _C, std::uint16_t _D);

    // The positions with the blend shapes applied at _Weights (0..100 each, missing ones 0).
    std::vector<engine::Vec3> DeformedPositions(const std::vector<float>& _Weights) const;
};

} // namespace render
