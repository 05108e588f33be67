/*
 * Pauses the arriving walker; the resume has to come from elsewhere.
 */
#include "game/CustomPackages/NodeAction_Stop.h"

#include "game/CustomPackages/NodeAgent.h"

void NodeAction_Stop::Execute(NodeAgent& _Agent)
{
    _Agent.PausePath();
}
