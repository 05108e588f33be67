#pragma once

#include "engine/math/MathTypes.h"
#include "render/MeshCache.h"
#include "render/MeshData.h"

#include <string>
#include <vector>

namespace render
{

// The hall's unmoving parts (walls, props, queue posts, desks...), merged into one mesh per look
// (colour, glow, pattern) so that they cost a few draw calls instead of one each. A part is marked
// static by its material's "_Static" float. The merged meshes are rebuilt only when the parts given
// differ from the last ones (one bought, moved or repainted).
class StaticBatches
{
public:
    struct Part
    {
        std::string m_Mesh;
        std::vector<float> m_Weights;
        engine::Mat4 m_Model{1.f};
        engine::Color m_Color{1.f, 1.f, 1.f, 1.f};
        float m_Emissive = 0.f;
        engine::Vec2 m_Pattern{0.f, 0.f};

        bool operator==(const Part& _Other) const;
        // Whether two parts are drawn alike and may share a merged mesh.
        bool SameLook(const Part& _Other) const;
    };

    // The parts of one look in world space, at most 65536 vertices (the index type's reach).
    struct Merged
    {
        MeshData m_Mesh;
        Part m_Look;
        engine::Vec3 m_Centre{0.f, 0.f, 0.f};
    };

    struct Batch
    {
        MeshCache::GpuMesh m_Mesh;
        Part m_Look;
        engine::Vec3 m_Centre{0.f, 0.f, 0.f};
    };

    StaticBatches() = default;
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // The merged meshes of _Parts, rebuilt when they differ from the last call's.
    const std::vector<Batch>& Update(const std::vector<Part>& _Parts);
    // Rebuilds so far, for tests and benchmarks.
    int GetRebuildCount() const { return m_Rebuilds; }

    // The CPU side: _Parts grouped by look, in their order of first appearance, moved into world space.
    static std::vector<Merged> Merge(const std::vector<Part>& _Parts);

private:
    void Release();

    std::vector<Part> m_Parts;
    std::vector<Batch> m_Batches;
    int m_Rebuilds = 0;
};

} // namespace render
