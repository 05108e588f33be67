/*
 * Lists the model's renderer and details to the field visitor and tints the body, leaving it
 * unchanged when the renderer or its first material is absent.
 */
#include "game/luggage/LuggageModel.h"

#include "engine/content/FieldVisitor.h"
#include "game/luggage/LuggageDetails.h"

void LuggageModel::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Renderer", m_Renderer);
    _Visitor.Field("m_Details", m_Details);
}

void LuggageModel::SetColor(engine::Color _Color)
{
    if (!m_Renderer)
        return;
    if (engine::Material* material = m_Renderer->GetMaterial(0))
        material->SetColor("_Color", _Color);
}
