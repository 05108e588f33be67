#pragma once

#include "game/CustomPackages/NodeAction.h"

// Holds the walker at the node until something resumes it.
class NodeAction_Stop : public NodeAction
{
public:
    void Execute(NodeAgent& _Agent) override;
};
