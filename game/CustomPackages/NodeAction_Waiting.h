#pragma once

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "game/CustomPackages/NodeAction.h"

// Resumes the walker m_WaitingTime seconds after it arrived. It does not pause it: pair it with a
// NodeAction_Stop of a lower order.
class NodeAction_Waiting : public NodeAction
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Execute(NodeAgent& _Agent) override;

    float m_WaitingTime = 0.f;

private:
    engine::Routine Waiting(engine::Handle<NodeAgent> _Agent);
};
