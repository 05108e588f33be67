/*
 * Ends a walker's journey by destroying its entity on arrival.
 */
#include "game/CustomPackages/NodeAction_Destroy.h"

#include "engine/core/Entity.h"
#include "game/CustomPackages/NodeAgent.h"

void NodeAction_Destroy::Execute(NodeAgent& _Agent)
{
    _Agent.GetEntity().Destroy();
}
