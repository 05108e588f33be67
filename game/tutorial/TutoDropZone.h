#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"

namespace engine
{
class Entity;
class FieldVisitor;
class MeshRenderer;
} // namespace engine

class DropZone;

// The tutorial highlight of one drop zone: a shadow and a coloured outline on the floor, together with
// the zone's permissions, so that during a tutorial only the highlighted zone takes or gives luggage.
class TutoDropZone : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;

    // Shadow shown, outline highlighted, taking and dropping allowed.
    void ShowZone();
    void HideZone(bool _CanTakeLuggage, bool _CanDropLuggage);
    // What the avatar's tutorial arrow points at: the zone itself.
    engine::Entity* GetTarget() const;

    engine::Handle<DropZone> m_DropZone;
    engine::Color m_UnactivatedColor{1.f, 1.f, 1.f, 1.f};
    engine::Color m_ActivatedColor{1.f, 1.f, 1.f, 1.f};
    engine::Handle<engine::MeshRenderer> m_Outline; // its first material's "_Color" is set
    engine::Handle<engine::Entity> m_Shadow;

private:
    void Paint(engine::Color _Color);
};
