/*
 * Builds indexed triangle lists and works out blend-shaped positions on the CPU, leaving the
 * stored vertices untouched. Indices are 16 bits wide, so a mesh can address at most 65536
 * vertices.
 */
#include "render/MeshData.h"

#include <algorithm>

namespace render
{

std::uint16_t MeshData::AddVertex(engine::Vec3 _Position, engine::Vec3 _Normal, engine::Vec2 _Uv)
{
    m_Vertices.push_back(Vertex{_Position, _Normal, _Uv});
    return static_cast<std::uint16_t>(m_Vertices.size() - 1);
}

void MeshData::AddTriangle(std::uint16_t _A, std::uint16_t _B, std::uint16_t _C)
{
    m_Indices.push_back(_A);
    m_Indices.push_back(_B);
    m_Indices.push_back(_C);
}

void MeshData::AddQuad(std::uint16_t _A, std::uint16_t _B, std::uint16_t _C, std::uint16_t _D)
{
    AddTriangle(_A, _B, _C);
    AddTriangle(_A, _C, _D);
}

std::vector<engine::Vec3> MeshData::DeformedPositions(const std::vector<float>& _Weights) const
{
    std::vector<engine::Vec3> positions;
    positions.reserve(m_Vertices.size());
    for (const Vertex& vertex : m_Vertices)
        positions.push_back(vertex.m_Position);
    // Shapes without a weight stay at 0, and surplus weights are ignored.
    const std::size_t shapes = std::min(_Weights.size(), m_BlendShapes.size());
    for (std::size_t s = 0; s < shapes; ++s)
    {
        // A weight of 50 gives a factor of 0.5. Offsets go onto the running positions, so active
        // shapes add up.
        const float factor = _Weights[s] / 100.f;
        if (factor == 0.f)
            continue;
        const std::vector<engine::Vec3>& deltas = m_BlendShapes[s];
        for (std::size_t v = 0; v < positions.size() && v < deltas.size(); ++v)
            positions[v] += deltas[v] * factor;
    }
    return positions;
}

} // namespace render
