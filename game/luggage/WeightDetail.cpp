/*
 * Shows an overloaded body by fully applying one randomly drawn blend shape and revealing the
 * clothes, each part skipped when it is not authored.
 */
#include "game/luggage/WeightDetail.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

void WeightDetail::Visit(engine::FieldVisitor& _Visitor)
{
    LuggageDetails::Visit(_Visitor);
    _Visitor.Field("m_Clothes", m_Clothes);
    _Visitor.Field("m_Renderer", m_Renderer);
    _Visitor.Field("m_BlendShapeIndex", m_BlendShapeIndex);
}

void WeightDetail::ActivateDetail()
{
    if (m_Renderer && !m_BlendShapeIndex.empty())
    {
        // The draw excludes its upper end: three entries give positions 0 to 2.
        const int pick = GetScene().GetRandom().Range(0, static_cast<int>(m_BlendShapeIndex.size()));
        m_Renderer->SetBlendShapeWeight(m_BlendShapeIndex[static_cast<std::size_t>(pick)], c_FullWeight);
    }
    if (m_Clothes)
        m_Clothes->SetActive(true);
}
