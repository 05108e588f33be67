#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine
{

// Draws a procedural mesh with its materials, as data: render/ builds the mesh named by m_Mesh
// ("box", "rounded_box", "cylinder", ...) and reads the materials and blend-shape weights each frame.
// Blend shapes are the named mesh's own procedural deformations, addressed by index; a weight of 100
// applies one fully, 0 (the default) not at all.
class MeshRenderer : public Component
{
public:
    // Indices beyond this are refused: a typing mistake in content must not allocate without bound.
    static constexpr int c_MaxBlendShapes = 64;

    void Visit(FieldVisitor& _Visitor) override;

    std::size_t GetMaterialCount() const { return m_Materials.size(); }
    // None when the renderer has no material at that index.
    Material* GetMaterial(std::size_t _Index = 0);
    const Material* GetMaterial(std::size_t _Index = 0) const;

    // 0 for a blend shape never set.
    float GetBlendShapeWeight(int _Index) const;
    // Ignored for an index below 0 or from c_MaxBlendShapes on.
    void SetBlendShapeWeight(int _Index, float _Weight);

    std::string m_Mesh = "box";
    std::vector<Material> m_Materials;
    std::vector<float> m_BlendShapeWeights;
};

} // namespace engine
