/*
 * Turns meshes from MeshFactory into GL buffers once and hands out the same buffers afterwards.
 * Get looks for a buffer pair by name and rounded weights; on a miss it takes the mesh data from
 * m_Data, has the positions deformed and calls Upload. The GL context must be current in Get, Bind
 * and the destructor.
 */
#include "render/MeshCache.h"

#include "render/MeshFactory.h"

#include <cmath>

namespace render
{

namespace
{
bool AllZero(const std::vector<float>& _Weights)
{
    for (float weight : _Weights)
        if (weight != 0.f)
            return false;
    return true;
}
} // namespace

MeshCache::~MeshCache()
{
    for (auto& [name, mesh] : m_Meshes)
    {
        glDeleteBuffers(1, &mesh.m_Vertices);
        glDeleteBuffers(1, &mesh.m_Indices);
    }
}

const MeshCache::GpuMesh& MeshCache::Get(const std::string& _Name, const std::vector<float>& _BlendWeights)
{
    std::string key = _Name;
    // Empty and all-zero weights share the plain name as key. Weights 30.4 and 0 give the name
    // followed by |30|0, so close weights reuse one mesh instead of filling memory with near
    // copies.
    const bool deformed = !AllZero(_BlendWeights);
    if (deformed)
        for (float weight : _BlendWeights)
            key += "|" + std::to_string(std::lround(weight));
    auto found = m_Meshes.find(key);
    if (found != m_Meshes.end())
        return found->second;
    auto data = m_Data.find(_Name);
    if (data == m_Data.end())
        data = m_Data.emplace(_Name, MeshFactory::Make(_Name)).first;
    // Deforming with the rounded weights makes the buffer fit its key, whichever weights asked
    // first.
    std::vector<float> rounded;
    for (float weight : _BlendWeights)
        rounded.push_back(static_cast<float>(std::lround(weight)));
    // References into an unordered_map survive later insertions, so the result holds as long as
    // the cache lives.
    return m_Meshes.emplace(key, Upload(data->second, data->second.DeformedPositions(rounded))).first->second;
}

MeshCache::GpuMesh MeshCache::Upload(const MeshData& _Mesh, const std::vector<engine::Vec3>& _Positions)
{
    std::vector<float> interleaved;
    interleaved.reserve(_Mesh.m_Vertices.size() * 8);
    for (std::size_t i = 0; i < _Mesh.m_Vertices.size(); ++i)
    {
        const MeshData::Vertex& v = _Mesh.m_Vertices[i];
        // A vertex without a deformed position keeps its own; normals are taken undeformed either
        // way.
        const engine::Vec3 p = i < _Positions.size() ? _Positions[i] : v.m_Position;
        interleaved.insert(interleaved.end(),
                           {p.x, p.y, p.z, v.m_Normal.x, v.m_Normal.y, v.m_Normal.z, v.m_Uv.x, v.m_Uv.y});
    }
    GpuMesh mesh;
    glGenBuffers(1, &mesh.m_Vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.m_Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.m_Indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.m_Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(_Mesh.m_Indices.size() * sizeof(std::uint16_t)),
                 _Mesh.m_Indices.data(), GL_STATIC_DRAW);
    mesh.m_IndexCount = static_cast<GLsizei>(_Mesh.m_Indices.size());
    return mesh;
}

void MeshCache::Bind(const GpuMesh& _Mesh)
{
    glBindBuffer(GL_ARRAY_BUFFER, _Mesh.m_Vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _Mesh.m_Indices);
    // A pointer call captures the buffer bound to GL_ARRAY_BUFFER, so the bind comes first. The
    // offsets are 0, 12 and 24 bytes in a 32-byte vertex.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, c_Stride, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, c_Stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, c_Stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
}

} // namespace render
