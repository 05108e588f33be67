/*
 * Runs one passenger from its first step to its departure. InitPNJ draws an idle and a walk
 * trigger and starts the walk, LateUpdate switches between the two as the walker pauses and
 * resumes, and OnReach turns node names into reports to the passenger manager. These reports carry
 * the id that InitPNJ stores, so it has to run first. After the verdict the manager calls
 * ValidatePNJ, which has the line change the walker's path before the walk goes on.
 */
#include "game/passengers/PNJ.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Animator.h"
#include "engine/math/Math.h"
#include "game/CustomPackages/NodeAgent.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJLine.h"
#include "game/passengers/WalkerParts.h"

void PNJ::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Animator", m_Animator);
    _Visitor.Field("m_WalkKey", m_WalkKey);
    _Visitor.Field("m_IdleKey", m_IdleKey);
    _Visitor.Field("m_SadWalkKey", m_SadWalkKey);
    _Visitor.Field("m_NodeAgent", m_NodeAgent);
    _Visitor.Field("m_GoldMultiplier", m_GoldMultiplier);
}

void PNJ::Awake()
{
    WalkerParts::Bind(*this, m_NodeAgent, m_Animator,
                      [this](const std::string& _NodeName) { OnReach(_NodeName); });
}

void PNJ::OnDestroy()
{
    WalkerParts::Unbind(*this, m_NodeAgent);
}

void PNJ::InitPNJ(int _ID, int _Line, int _Rank)
{
    // Idle first, then walk: the day's draws depend on this order.
    m_UsedIdle = DrawKey(m_IdleKey);
    m_UsedWalk = DrawKey(m_WalkKey);
    m_PNJID = _ID;
    m_CurrentState = PNJManager::State::ARRIVING;
    m_LineID = _Line;
    m_RankInLine = _Rank;
    Fire(m_UsedWalk);
}

std::string PNJ::DrawKey(const std::vector<std::string>& _Keys)
{
    const int index = GetScene().GetRandom().Range(0, static_cast<int>(_Keys.size()));
    return _Keys.empty() ? std::string() : _Keys[static_cast<std::size_t>(index)];
}

void PNJ::LateUpdate()
{
    const NodeAgent* agent = m_NodeAgent.Get();
    if (!agent)
        return;
    // m_IsPaused holds the animation last fired, so a trigger goes out once per change and not in
    // every frame.
    if (agent->IsPaused() && !m_IsPaused)
    {
        m_IsPaused = true;
        Fire(m_UsedIdle);
    }
    else if (!agent->IsPaused() && m_IsPaused)
    {
        m_IsPaused = false;
        Fire(m_UsedWalk);
    }
}

void PNJ::Fire(const std::string& _Trigger)
{
    // DrawKey returns an empty key for an empty list; the animator is then left as it is.
    if (engine::Animator* animator = m_Animator.Get(); animator && !_Trigger.empty())
        animator->SetTrigger(_Trigger);
}

void PNJ::OnReach(const std::string& _NodeName)
{
    // The front place wins over the scolding point when a name holds both words.
    if (_NodeName.find("EndLine") != std::string::npos)
    {
        if (PNJManager* manager = PNJManager::Instance())
            manager->ArrivedAtRankZero(m_PNJID);
        return;
    }
    // The scolding point counts once, and only in the ARRESTED state that the manager sets before
    // it calls ValidatePNJ.
    if (m_IsArrested || _NodeName.find("Arrested") == std::string::npos ||
        m_CurrentState != PNJManager::State::ARRESTED)
        return;
    m_IsArrested = true;
    if (PNJManager* manager = PNJManager::Instance())
        manager->PNJReachScoldingPoint(m_PNJID);
    m_Turn = StartRoutine(TurnAround());
}

engine::Routine PNJ::TurnAround()
{
    const engine::Quat from = GetEntity().GetRotation();
    const engine::Quat to = engine::Math::AngleAxis(180.f, engine::Vec3(0.f, 1.f, 0.f)) * from;
    float t = 0.f;
    do
    {
        // The turn advances by 2 per second: a frame of 0.125 s adds 0.25, so four such frames
        // complete it. An overshoot such as 1.1 is clamped to 1, which ends the turn exactly on
        // the target rotation.
        t += 2.f * GetScene().GetTime().GetDeltaTime();
        GetEntity().SetRotation(engine::Math::Nlerp(from, to, engine::Math::Clamp01(t)));
        co_await engine::NextFrame{};
    } while (t < 1.f);
}

void PNJ::ValidatePNJ(bool _IsSadEnd)
{
    LineManager* lines = LineManager::Instance();
    PNJLine* line = lines ? lines->GetLine(m_LineID) : nullptr;
    NodeAgent* agent = m_NodeAgent.Get();
    // Without its line the passenger has no path out; resuming it would only send it round its queue.
    if (!line || !agent)
        return;
    if (_IsSadEnd)
        line->ArrestPNJ(*this);
    else
        line->ValidatePNJ(*this);
    // Resumed last, so that the walker sets off with its new path already in place.
    agent->ResumePath();
}

void PNJ::ResumePNJ(bool /*_IsSadEnd*/)
{
    if (NodeAgent* agent = m_NodeAgent.Get())
        agent->ResumePath();
}
