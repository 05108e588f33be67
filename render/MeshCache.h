#pragma once

#include "render/Gl.h"
#include "render/MeshData.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace render
{

// Vertex and index buffers of the procedural meshes, made the first time a name (and a set of blend
// weights) is drawn. Vertices are interleaved: position, normal, texture coordinates.
class MeshCache
{
public:
    struct GpuMesh
    {
        GLuint m_Vertices = 0;
        GLuint m_Indices = 0;
        GLsizei m_IndexCount = 0;
    };

    static constexpr GLsizei c_Stride = 8 * sizeof(float);

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GpuMesh& Get(const std::string& _Name, const std::vector<float>& _BlendWeights);
    // Binds the mesh's buffers to attributes 0 (position), 1 (normal) and 2 (texture coordinates).
    static void Bind(const GpuMesh& _Mesh);
    // New buffers of _Mesh at _Positions (its own positions where missing); the caller deletes them.
    static GpuMesh Upload(const MeshData& _Mesh, const std::vector<engine::Vec3>& _Positions);

private:
    std::unordered_map<std::string, MeshData> m_Data;
    std::unordered_map<std::string, GpuMesh> m_Meshes;
};

} // namespace render
