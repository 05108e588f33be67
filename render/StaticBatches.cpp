/*
 * Merges parts that look alike into shared world-space meshes and keeps their GL buffers until the
 * list of parts changes. Update compares the new list with the stored one, and on a difference
 * frees the old buffers, runs Merge on the CPU and uploads each result. Update and the destructor
 * make GL calls, so both need the context current.
 */
#include "render/StaticBatches.h"

#include "render/MeshFactory.h"

#include <limits>
#include <unordered_map>

namespace render
{

namespace
{
// 16-bit indices run from 0 to 65535, which reaches 65536 vertices.
constexpr std::size_t c_MaxVertices = std::numeric_limits<std::uint16_t>::max() + std::size_t{1};

// Appends _Source, deformed to _Positions and moved by _Model, to _Into.
void Append(MeshData& _Into, const MeshData& _Source, const std::vector<engine::Vec3>& _Positions,
            const engine::Mat4& _Model)
{
    // The inverse transpose keeps normals perpendicular to their surface when the model scales its
    // axes unequally.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(_Model)));
    // Taken before any vertex is added, as it is the offset for this part's indices: with 24
    // vertices already present, index 3 becomes 27.
    const auto first = static_cast<std::uint16_t>(_Into.m_Vertices.size());
    for (std::size_t i = 0; i < _Source.m_Vertices.size(); ++i)
    {
        const MeshData::Vertex& v = _Source.m_Vertices[i];
        const engine::Vec3 p = i < _Positions.size() ? _Positions[i] : v.m_Position;
        const engine::Vec3 n = normals * v.m_Normal;
        // A zero-length normal cannot be normalized, so the source normal is kept instead.
        _Into.AddVertex(engine::Vec3(_Model * engine::Vec4(p, 1.f)),
                        glm::length(n) > 0.f ? glm::normalize(n) : v.m_Normal, v.m_Uv);
    }
    for (std::uint16_t index : _Source.m_Indices)
        _Into.m_Indices.push_back(static_cast<std::uint16_t>(first + index));
}
} // namespace

bool StaticBatches::Part::operator==(const Part& _Other) const
{
    return SameLook(_Other) && m_Mesh == _Other.m_Mesh && m_Weights == _Other.m_Weights &&
           m_Model == _Other.m_Model;
}

bool StaticBatches::Part::SameLook(const Part& _Other) const
{
    return m_Color == _Other.m_Color && m_Emissive == _Other.m_Emissive && m_Pattern == _Other.m_Pattern;
}

StaticBatches::~StaticBatches()
{
    Release();
}

void StaticBatches::Release()
{
    for (Batch& batch : m_Batches)
    {
        glDeleteBuffers(1, &batch.m_Mesh.m_Vertices);
        glDeleteBuffers(1, &batch.m_Mesh.m_Indices);
    }
    // Clearing the list also keeps a later Release from deleting the same buffer names again.
    m_Batches.clear();
}

std::vector<StaticBatches::Merged> StaticBatches::Merge(const std::vector<Part>& _Parts)
{
    // Each named mesh is made once per merge, however many parts use it; the weights are applied
    // per part below.
    std::unordered_map<std::string, MeshData> meshes;
    std::vector<Merged> merged;
    std::vector<std::size_t> counts;
    for (const Part& part : _Parts)
    {
        auto found = meshes.find(part.m_Mesh);
        if (found == meshes.end())
            found = meshes.emplace(part.m_Mesh, MeshFactory::Make(part.m_Mesh)).first;
        const MeshData& mesh = found->second;
        // The latest group of this look with room left, or a new one.
        std::size_t group = merged.size();
        // Searches backwards and stops at the first fit, because a match sets group and ends the
        // loop. If 24 vertices meet a group of 65530, the sum 65554 is over the limit, so an older
        // group or a new one takes them.
        for (std::size_t g = merged.size(); g-- > 0 && group == merged.size();)
            if (merged[g].m_Look.SameLook(part) &&
                merged[g].m_Mesh.m_Vertices.size() + mesh.m_Vertices.size() <= c_MaxVertices)
                group = g;
        if (group == merged.size())
        {
            // The whole first part is stored as the look, but only its colour, glow and pattern
            // hold for the group; its mesh, weights and model are that one part's.
            merged.push_back(Merged{MeshData{}, part, engine::Vec3(0.f)});
            counts.push_back(0);
        }
        Append(merged[group].m_Mesh, mesh, mesh.DeformedPositions(part.m_Weights), part.m_Model);
        // The centre, for the renderer's near-to-far order, is the mean of the parts' origins.
        merged[group].m_Centre += engine::Vec3(part.m_Model[3]);
        ++counts[group];
    }
    for (std::size_t g = 0; g < merged.size(); ++g)
        merged[g].m_Centre /= static_cast<float>(counts[g]);
    return merged;
}

const std::vector<StaticBatches::Batch>& StaticBatches::Update(const std::vector<Part>& _Parts)
{
    // The rebuild count makes the first call build even from an empty list. The comparison is
    // exact and follows the order, so the same parts in another order are rebuilt too.
    if (m_Rebuilds > 0 && _Parts == m_Parts)
        return m_Batches;
    // The old buffers go first, so batches obtained from an earlier call must not be used after a
    // rebuild.
    Release();
    m_Parts = _Parts;
    ++m_Rebuilds;
    for (const Merged& merged : Merge(_Parts))
        m_Batches.push_back(Batch{MeshCache::Upload(merged.m_Mesh, {}), merged.m_Look, merged.m_Centre});
    return m_Batches;
}

} // namespace render
