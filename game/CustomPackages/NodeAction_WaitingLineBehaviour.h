#pragma once

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "game/CustomPackages/NodeAction.h"

class Node;

// Resumes the walker as soon as nobody heads to or stands at m_NextNode: tested at once, so a free
// place is passed within the same arrival, then every c_CheckInterval seconds. It does not pause the
// walker: pair it with a NodeAction_Stop of a lower order.
class NodeAction_WaitingLineBehaviour : public NodeAction
{
public:
    static constexpr float c_CheckInterval = 0.5f;

    void Visit(engine::FieldVisitor& _Visitor) override;
    void Execute(NodeAgent& _Agent) override;

    // No next node counts as free.
    engine::Handle<Node> m_NextNode;

private:
    engine::Routine CheckResumePath(engine::Handle<NodeAgent> _Agent);
    bool IsNextNodeFree() const;
};
