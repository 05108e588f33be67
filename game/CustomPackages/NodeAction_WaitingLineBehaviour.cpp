/*
 * Polls the occupancy of the next node from a routine started at each arrival; the routine ends
 * when it resumes the walker or finds it gone.
 */
#include "game/CustomPackages/NodeAction_WaitingLineBehaviour.h"

#include "engine/content/FieldVisitor.h"
#include "game/CustomPackages/Node.h"
#include "game/CustomPackages/NodeAgent.h"

void NodeAction_WaitingLineBehaviour::Visit(engine::FieldVisitor& _Visitor)
{
    NodeAction::Visit(_Visitor);
    _Visitor.Field("m_NextNode", m_NextNode);
}

void NodeAction_WaitingLineBehaviour::Execute(NodeAgent& _Agent)
{
    StartRoutine(CheckResumePath(engine::Handle<NodeAgent>(&_Agent)));
}

engine::Routine NodeAction_WaitingLineBehaviour::CheckResumePath(engine::Handle<NodeAgent> _Agent)
{
    // The first test runs inside Execute, so a walker whose next place is free goes on at once.
    while (NodeAgent* agent = _Agent.Get())
    {
        if (IsNextNodeFree())
        {
            // When the walker's own next node is m_NextNode, resuming also enters it in that
            // node's occupancy, so another walker polling afterwards finds the place taken.
            agent->ResumePath();
            co_return;
        }
        co_await engine::WaitForSeconds{c_CheckInterval};
    }
}

bool NodeAction_WaitingLineBehaviour::IsNextNodeFree() const
{
    const Node* next = m_NextNode.Get();
    return !next || next->GetOccupiedCount() == 0;
}
