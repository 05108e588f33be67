/*
 * Moves a piece between the avatar and a machine, with a flight in each direction. A put-down runs
 * CanDropLuggage, DropLuggage, Flight and HandOver, which calls the owner; a hand-out runs
 * GiveLuggage and Flight, and the piece counts as held from the start. m_IsDropping spans the
 * whole put-down including the owner's call, while m_DroppingId is set only in the air, which is
 * how OnDisable tells whether a piece still has to be landed.
 */
#include "game/stations/DropZone.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageManager.h"
#include "game/stations/IDropTarget.h"

void DropZone::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_DropTarget", m_DropTarget);
    _Visitor.Field("m_GiveSpot", m_GiveSpot);
    _Visitor.Field("m_AnimDuration", m_AnimDuration);
    _Visitor.Field("m_AnimYOffset", m_AnimYOffset);
    _Visitor.Field("m_AnimYCurve", m_AnimYCurve);
}

void DropZone::Awake()
{
    m_LuggageManager = LuggageManager::Instance();
    m_IDropTarget.Reset();
    if (engine::Entity* target = m_DropTarget.Get())
        for (std::size_t i = 0; i < target->GetComponentCount(); ++i)
            if (dynamic_cast<IDropTarget*>(target->GetComponentAt(i)))
            {
                m_IDropTarget = target->GetComponentAt(i);
                break;
            }
}

IDropTarget* DropZone::GetDropTarget() const
{
    return dynamic_cast<IDropTarget*>(m_IDropTarget.Get());
}

bool DropZone::CanDropLuggage(int _LuggageId)
{
    if (!m_CanDropLuggage || !m_DropTarget || m_IsDropping)
        return false;
    IDropTarget* owner = GetDropTarget();
    return owner && owner->CanGiveLuggage(_LuggageId) && !m_HasLuggage;
}

void DropZone::DropLuggage(int _LuggageId)
{
    m_IsDropping = true;
    IDropTarget* owner = GetDropTarget();
    // Kept as members so that OnDisable can finish the flight without the coroutine.
    m_DroppingId = _LuggageId;
    m_DroppingEnd = owner ? owner->GetLuggageDest() : nullptr;
    StartRoutine(Flight(_LuggageId, m_DroppingEnd, true));
}

void DropZone::OnDisable()
{
    // Landed already: the owner's hand-over may itself hide the zone (the day's last verdict).
    if (!m_IsDropping || m_DroppingId == -1)
        return;
    Land(m_DroppingId, m_DroppingEnd.Get());
    // An owner hidden with its zone could not finish its work on the piece: it waits in the zone.
    const engine::Component* owner = m_IDropTarget.Get();
    if (owner && owner->IsActiveAndEnabled())
    {
        HandOver(m_DroppingId);
        return;
    }
    // The piece is held but the owner is not told, so it stays until TakeLuggage empties the zone.
    SetLuggageHolded(m_DroppingId);
    m_DroppingId = -1;
    m_IsDropping = false;
}

void DropZone::Land(int _LuggageId, engine::Entity* _End)
{
    LuggageManager* luggages = Luggages();
    Luggage* luggage = luggages ? luggages->GetLuggage(_LuggageId) : nullptr;
    if (luggage && _End)
        luggage->GetEntity().SetPositionAndRotation(_End->GetPosition(), _End->GetRotation());
}

void DropZone::HandOver(int _LuggageId)
{
    // Cleared before the owner is called: if the owner hides the zone from GiveLuggage, OnDisable
    // sees -1 and does not hand the piece over twice. Holding comes before the call because an
    // owner such as the scanner may empty the zone with TakeLuggage, and a later hold would mark a
    // piece that has gone.
    m_DroppingId = -1;
    SetLuggageHolded(_LuggageId);
    if (IDropTarget* owner = GetDropTarget())
        owner->GiveLuggage(_LuggageId);
    m_IsDropping = false;
}

void DropZone::GiveLuggage(int _LuggageId)
{
    // Must precede the flight, whose hand-out branch stops as soon as the zone no longer holds
    // this piece.
    SetLuggageHolded(_LuggageId);
    StartRoutine(Flight(_LuggageId, m_GiveSpot, false));
}

void DropZone::SetLuggageHolded(int _LuggageId)
{
    m_HasLuggage = true;
    m_LuggageId = _LuggageId;
}

int DropZone::TakeLuggage()
{
    const int taken = m_LuggageId;
    m_HasLuggage = false;
    m_LuggageId = -1;
    return taken;
}

LuggageManager* DropZone::Luggages()
{
    return LuggageManager::Resolve(m_LuggageManager);
}

engine::Routine DropZone::Flight(int _LuggageId, engine::Handle<engine::Entity> _End, bool _IsDrop)
{
    LuggageManager* luggages = Luggages();
    const engine::Handle<Luggage> luggage(luggages ? luggages->GetLuggage(_LuggageId) : nullptr);
    if (luggage && _End)
    {
        engine::Entity& moved = luggage->GetEntity();
        const engine::Vec3 from = moved.GetPosition();
        const engine::Quat fromRotation = moved.GetRotation();
        const engine::Vec3 to = _End->GetPosition();
        const engine::Quat toRotation = _End->GetRotation();
        float t = 0.f;
        do
        {
            t = engine::Math::AdvanceNormalized(t, GetScene().GetTime().GetDeltaTime(), m_AnimDuration);
            const float s = engine::Math::Clamp01(t);
            // With an offset of 2 and a curve value of 0.5, the piece is 1 above the straight
            // path. It lands exactly on the spot only if the curve ends at 0.
            const float lift = m_AnimYOffset * engine::Math::Clamp01(m_AnimYCurve.Evaluate(t));
            // A piece taken in the air is in the avatar's hands from then on.
            if (!_IsDrop && (!m_HasLuggage || m_LuggageId != _LuggageId))
                co_return;
            // The piece may cease to exist between frames, so the handle is tested again.
            if (luggage)
                luggage->GetEntity().SetPositionAndRotation(from + (to - from) * s +
                                                                engine::Vec3(0.f, lift, 0.f),
                                                            engine::Math::Nlerp(fromRotation, toRotation, s));
            co_await engine::NextFrame{};
        } while (t < 1.f);
    }
    if (_IsDrop)
        HandOver(_LuggageId);
}
