/*
 * Reveals the overlay by raising one material parameter; without a renderer or a first material,
 * activating it does nothing.
 */
#include "game/luggage/DrugDetail.h"

#include "engine/content/FieldVisitor.h"

void DrugDetail::Visit(engine::FieldVisitor& _Visitor)
{
    LuggageDetails::Visit(_Visitor);
    _Visitor.Field("m_Renderer", m_Renderer);
}

void DrugDetail::ActivateDetail()
{
    if (!m_Renderer)
        return;
    if (engine::Material* material = m_Renderer->GetMaterial(0))
        material->SetFloat("_Alpha", c_ShownAlpha);
}
