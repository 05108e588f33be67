#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "game/passengers/PNJManager.h"

#include <string>
#include <vector>

class NodeAgent;

namespace engine
{
class Animator;
}

// One passenger of the day. Its walker takes it up its line's queue and out again; the passenger keeps
// its identity, line, luggage and state, plays walk and idle animations to match the walker, and tells
// the passenger manager when it reaches the front place or the scolding point.
class PNJ : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;
    void OnDestroy() override;
    // After every other per-frame step, so that a pause and resume within the frame shows nothing.
    void LateUpdate() override;

    // Called right after the line has put the passenger on its queue path. _Rank is kept for GetRank.
    void InitPNJ(int _ID, int _Line, int _Rank);

    void SetLuggageID(int _Id) { m_LuggageID = _Id; }
    int GetId() const { return m_PNJID; }
    int GetLine() const { return m_LineID; }
    int GetRank() const { return m_RankInLine; }
    int GetLuggageId() const { return m_LuggageID; }
    PNJManager::State GetState() const { return m_CurrentState; }
    void SetState(PNJManager::State _State) { m_CurrentState = _State; }

    void OnReach(const std::string& _NodeName);
    // Half a turn about the vertical, in about half a second.
    engine::Routine TurnAround();
    // After the verdict: onto the line's arrest path (_IsSadEnd) or exit path, and on its way.
    void ValidatePNJ(bool _IsSadEnd);
    void ResumePNJ(bool _IsSadEnd);

    NodeAgent* GetNodeAgent() const { return m_NodeAgent.Get(); }
    const std::string& GetUsedWalk() const { return m_UsedWalk; }
    const std::string& GetUsedIdle() const { return m_UsedIdle; }
    bool IsIdlePlaying() const { return m_IsPaused; }
    bool IsArrested() const { return m_IsArrested; }
    bool IsTurning() const { return m_Turn.IsRunning(); }

    engine::Handle<engine::Animator> m_Animator;
    std::vector<std::string> m_WalkKey;
    std::vector<std::string> m_IdleKey;
    std::string m_SadWalkKey; // authored, no operation uses it
    engine::Handle<NodeAgent> m_NodeAgent;
    float m_GoldMultiplier = 1.f;

private:
    void Fire(const std::string& _Trigger);
    // An element drawn from _Keys; the draw is made even when there is nothing to choose from.
    std::string DrawKey(const std::vector<std::string>& _Keys);

    int m_LineID = -1;
    int m_RankInLine = 0;
    int m_LuggageID = -1;
    int m_PNJID = -1;
    PNJManager::State m_CurrentState = PNJManager::State::ARRIVING;
    std::string m_UsedWalk;
    std::string m_UsedIdle;
    bool m_IsPaused = false;
    bool m_IsArrested = false;
    engine::RoutineHandle m_Turn;
};
