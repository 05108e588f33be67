/*
 * Gives bounds-checked access to a renderer's materials and blend-shape weights: an index out of
 * range yields null, 0 or no change.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/content/FieldVisitor.h"

namespace engine
{

void MeshRenderer::Visit(FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Mesh", m_Mesh);
    _Visitor.Field("m_Materials", m_Materials);
    _Visitor.Field("m_BlendShapeWeights", m_BlendShapeWeights);
}

Material* MeshRenderer::GetMaterial(std::size_t _Index)
{
    return _Index < m_Materials.size() ? &m_Materials[_Index] : nullptr;
}

const Material* MeshRenderer::GetMaterial(std::size_t _Index) const
{
    return _Index < m_Materials.size() ? &m_Materials[_Index] : nullptr;
}

float MeshRenderer::GetBlendShapeWeight(int _Index) const
{
    if (_Index < 0 || static_cast<std::size_t>(_Index) >= m_BlendShapeWeights.size())
        return 0.f;
    return m_BlendShapeWeights[static_cast<std::size_t>(_Index)];
}

void MeshRenderer::SetBlendShapeWeight(int _Index, float _Weight)
{
    if (_Index < 0 || _Index >= c_MaxBlendShapes)
        return;
    const auto index = static_cast<std::size_t>(_Index);
    // Grows only as far as needed: setting index 5 on an empty list makes six entries, with 0 to 4
    // at weight 0. The limit check above keeps this from growing past c_MaxBlendShapes entries.
    if (index >= m_BlendShapeWeights.size())
        m_BlendShapeWeights.resize(index + 1, 0.f);
    m_BlendShapeWeights[index] = _Weight;
}

} // namespace engine
