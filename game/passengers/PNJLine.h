#pragma once

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/core/GamePhase.h"
#include "game/stations/IDropTarget.h"
#include "game/tutorial/TutoData.h"

#include <vector>

namespace engine
{
class Animator;
class Entity;
class FieldVisitor;
} // namespace engine

class DropZone;
class LuggageChara;
class NodeAgent;
class PathData;
class PNJ;
class SaveManager;
class TutoDropZone;

// One lane of the security check: the queue the passengers walk up (its own copy of the path data),
// the drop zone where the front passenger's luggage is offered, the desk model of its step and the
// tutorial highlight of its zone.
class PNJLine : public engine::Component, public IDropTarget
{
public:
    struct DeskStep
    {
        void Visit(engine::FieldVisitor& _Visitor);

        engine::Prefab m_DeskPrefab;
        float m_Multiplier = 1.f; // the line's factor in the gold earned per passenger
    };

    void Visit(engine::FieldVisitor& _Visitor) override;
    // Hides the drop zone, makes the line's own path data and subscribes to the phase and tutorial
    // events.
    void Awake() override;

    // Reads the stored desk step and place count of _LineIndex, shows the desk and lays out the queue.
    void InitLine(int _LineIndex);

    // Puts a passenger's walker on the waiting path, the exit path or the arrest path.
    void PlaceNewPNJ(PNJ& _PNJ);
    void ValidatePNJ(PNJ& _PNJ);
    void ArrestPNJ(PNJ& _PNJ);
    // Offers the front passenger's luggage at the drop zone's give spot.
    void SetLuggage(int _LuggageId);

    void CreateDesk(bool _WithFX);
    void PlayUnlockFX();

    // Queue places: bought places, front place included.
    void BuyNewNode();
    bool IsMaxNode() const;
    int GetSlotNb() const;

    // Desk steps.
    void BuyNewStep();
    bool IsMaxStep() const;
    int GetStep() const { return m_StepIndex; }
    float GetMultiplier() const;

    int GetNodeBeforeArrival() const { return m_NodeBeforeArrival; }
    int GetLineId() const { return m_LineIndex; }

    // The avatar took the luggage from this line during the tutorial.
    void TakeLuggage();

    void OnGamePhaseChanged(GamePhase _oldPhase, GamePhase _newPhase);

    // Drop target: only this line's own luggage comes back, and only to an empty zone.
    engine::Entity* GetLuggageDest() override;
    bool CanGiveLuggage(int _LuggageID) override;
    void GiveLuggage(int _LuggageId) override;
    void AdvanceInTuto(TutoData::Step _Step, const LuggageChara* _Chara) override;

    engine::Handle<engine::Animator> m_Animator; // triggers "Pulse" and "Stop"
    engine::Handle<TutoDropZone> m_TutoDropZone;
    engine::Handle<DropZone> m_DropZone;
    engine::Handle<engine::Entity> m_LuggageSpot;
    engine::Handle<engine::Entity> m_DeskSpot;
    engine::Prefab m_DeskFX;
    std::vector<DeskStep> m_DeskSteps;
    float m_DistBetweenNode = 1.f;
    float m_DistToFirstNode = 1.f;
    // Authored as "m_Path": the template of the path data, of which each line makes its own copy.
    engine::Prefab m_PathPrefab;
    // The line's own copy, made when the line is created.
    engine::Handle<PathData> m_Path;
    engine::Vec3 m_PathPos{0.f, 0.f, 0.f};
    int m_NodeBeforeArrival = 0; // handed to each passenger as its rank
    int m_LineIndex = 0;
    int m_StepIndex = 0;
    engine::Handle<engine::Entity> m_DeskInstance;
    bool m_IsTuto = false;
    engine::Handle<SaveManager> m_SaveManager;

private:
    NodeAgent* AgentOf(PNJ& _PNJ) const;
    void SetPath(PNJ& _PNJ, bool _Arrest);
    SaveManager* Save();
    void PointArrowAtZone();
};
