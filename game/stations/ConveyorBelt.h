#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "game/core/GamePhase.h"
#include "game/stations/IDropTarget.h"
#include "game/tutorial/TutoData.h"

namespace engine
{
class Animator;
class Entity;
class FieldVisitor;
} // namespace engine

class DropZone;
class LuggageChara;
class TutoDropZone;

// One of the two belts that take the verdict: a piece put down here counts as sent on (m_GoodLuggage)
// or as refused, whatever it holds; it is judged at once, then slides away and disappears.
class ConveyorBelt : public engine::Component, public IDropTarget
{
public:
    // How far a piece slides, along world +z whatever the belt's orientation.
    static constexpr float c_SlideLength = 10.f;

    void Visit(engine::FieldVisitor& _Visitor) override;
    // Hides the drop zone and subscribes to the tutorial and phase events.
    void Awake() override;

    engine::Entity* GetLuggageDest() override;
    // Any piece is accepted once the day has started.
    bool CanGiveLuggage(int _LuggageId) override;
    // Judges the piece exactly once, then starts its slide.
    void GiveLuggage(int _LuggageId) override;
    void AdvanceInTuto(TutoData::Step _Step, const LuggageChara* _Chara) override;

    void OnGamePhaseChanged(GamePhase _oldPhase, GamePhase _newPhase);

    engine::Handle<engine::Animator> m_Animator; // triggers "Pulse" and "Stop"
    engine::Handle<TutoDropZone> m_TutoDropZone;
    engine::Handle<DropZone> m_DropZone;
    engine::Handle<engine::Entity> m_DropPoint;
    bool m_GoodLuggage = true; // true: the belt that sends luggage on; false: the refusal belt
    float m_SendLuggageDuration = 1.f;
    bool m_CanGiveLuggage = false;

private:
    engine::Routine Slide(int _LuggageId);
    void ReportToTuto();
    TutoData::Step OwnStep() const;
};
