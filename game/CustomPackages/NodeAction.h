#pragma once

#include "engine/core/Component.h"

class NodeAgent;

// Something a node does to every walker that reaches it. Actions act on the walker only by pausing
// it, resuming it or removing its entity.
class NodeAction : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;

    virtual void Execute(NodeAgent& _Agent) = 0;

    int m_ExecutionOrder = 0; // lower runs first
};
