/*
 * Switches one drop zone between its highlighted and its quiet look, and sets the zone's take and
 * drop permissions in the same call. Each handle is resolved on use and skipped when it yields
 * null, so a zone without a shadow or an outline still gets its permissions.
 */
#include "game/tutorial/TutoDropZone.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/stations/DropZone.h"

void TutoDropZone::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_DropZone", m_DropZone);
    _Visitor.Field("m_UnactivatedColor", m_UnactivatedColor);
    _Visitor.Field("m_ActivatedColor", m_ActivatedColor);
    _Visitor.Field("m_Outline", m_Outline);
    _Visitor.Field("m_Shadow", m_Shadow);
}

void TutoDropZone::ShowZone()
{
    if (engine::Entity* shadow = m_Shadow.Get())
        shadow->SetActive(true);
    if (DropZone* zone = m_DropZone.Get())
    {
        zone->SetCanTakeLuggage(true);
        zone->SetCanDropLuggage(true);
    }
    Paint(m_ActivatedColor);
}

void TutoDropZone::HideZone(bool _CanTakeLuggage, bool _CanDropLuggage)
{
    if (engine::Entity* shadow = m_Shadow.Get())
        shadow->SetActive(false);
    if (DropZone* zone = m_DropZone.Get())
    {
        zone->SetCanTakeLuggage(_CanTakeLuggage);
        zone->SetCanDropLuggage(_CanDropLuggage);
    }
    Paint(m_UnactivatedColor);
}

engine::Entity* TutoDropZone::GetTarget() const
{
    const DropZone* zone = m_DropZone.Get();
    // Without a linked zone this falls back to the component's own entity, so the caller gets a
    // non-null target either way.
    return zone ? &zone->GetEntity() : &GetEntity();
}

void TutoDropZone::Paint(engine::Color _Color)
{
    if (engine::MeshRenderer* outline = m_Outline.Get())
        if (engine::Material* material = outline->GetMaterial(0))
            material->SetColor("_Color", _Color);
}
