#pragma once

#include "game/CustomPackages/NodeAction.h"

// Removes the walker's entity at the end of the frame; the arrival that ran it still completes.
class NodeAction_Destroy : public NodeAction
{
public:
    void Execute(NodeAgent& _Agent) override;
};
