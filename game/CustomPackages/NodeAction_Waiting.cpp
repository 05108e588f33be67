/*
 * Starts a timed routine for each arrival and resumes that walker once the delay has passed.
 */
#include "game/CustomPackages/NodeAction_Waiting.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Log.h"
#include "game/CustomPackages/NodeAgent.h"

void NodeAction_Waiting::Visit(engine::FieldVisitor& _Visitor)
{
    NodeAction::Visit(_Visitor);
    _Visitor.Field("m_WaitingTime", m_WaitingTime);
}

void NodeAction_Waiting::Execute(NodeAgent& _Agent)
{
    StartRoutine(Waiting(engine::Handle<NodeAgent>(&_Agent)));
}

engine::Routine NodeAction_Waiting::Waiting(engine::Handle<NodeAgent> _Agent)
{
    co_await engine::WaitForSeconds{m_WaitingTime};
    engine::Log::Info("resume path from waiting");
    // The walker may have been destroyed during the wait, so the handle is resolved only now.
    if (NodeAgent* agent = _Agent.Get())
        agent->ResumePath();
}
