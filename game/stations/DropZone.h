#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Entity;
class FieldVisitor;
} // namespace engine

class IDropTarget;
class LuggageManager;

// A spot on the floor where luggage changes hands. It holds at most one piece: the avatar puts a piece
// down and it flies to the zone's owner (its drop target), or the owner hands a piece out and it flies
// to the give spot, where the avatar takes it.
class DropZone : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;
    // Hiding the zone ends its flights: a piece on its way to the owner lands and is handed over at once,
    // so that it is not left in the air and the zone does not stay busy.
    void OnDisable() override;

    // Tested in this order: dropping allowed, an owner, no flight under way, the owner accepts the
    // piece, the zone is empty.
    bool CanDropLuggage(int _LuggageId);
    // Flies the piece to the owner, then hands it over. Callers test CanDropLuggage first.
    void DropLuggage(int _LuggageId);
    // Holds the piece at once and flies it to the give spot.
    void GiveLuggage(int _LuggageId);
    void SetLuggageHolded(int _LuggageId);
    // Empties the zone and returns what it held; it does not look at m_HasLuggage.
    int TakeLuggage();
    bool HasLuggage() const { return m_HasLuggage; }
    bool CanTakeLuggage() const { return m_CanTakeLuggage; }
    void SetCanDropLuggage(bool _CanDrop) { m_CanDropLuggage = _CanDrop; }
    void SetCanTakeLuggage(bool _CanTake) { m_CanTakeLuggage = _CanTake; }
    // The owner found on m_DropTarget, or none.
    IDropTarget* GetDropTarget() const;

    engine::Handle<engine::Entity> m_DropTarget; // none for a zone that only hands luggage out
    engine::Handle<engine::Entity> m_GiveSpot;
    float m_AnimDuration = 0.5f;
    float m_AnimYOffset = 1.f;
    engine::AnimationCurve m_AnimYCurve; // height of the arc over the flight's normalised time
    engine::Handle<LuggageManager> m_LuggageManager;
    // The component of m_DropTarget that implements IDropTarget.
    engine::Handle<engine::Component> m_IDropTarget;
    bool m_IsDropping = false;
    bool m_HasLuggage = false;
    int m_LuggageId = -1;
    // Both start allowed; only a tutorial highlight changes them. They are not reset when the zone
    // awakes, which for a zone hidden at creation is only when it is first shown.
    bool m_CanDropLuggage = true;
    bool m_CanTakeLuggage = true;
    // The piece of the put-down flight while it is in the air (-1 once landed), and where it ends.
    int m_DroppingId = -1;
    engine::Handle<engine::Entity> m_DroppingEnd;

private:
    void Land(int _LuggageId, engine::Entity* _End);
    void HandOver(int _LuggageId);
    engine::Routine Flight(int _LuggageId, engine::Handle<engine::Entity> _End, bool _IsDrop);
    LuggageManager* Luggages();
};
