/*
 * Gives each concrete navigation component a string name in the engine's type registry. Link
 * itself is left out because its pure virtual methods make it abstract; only its straight and
 * Bezier kinds can be created. A new kind of link or node action is made known by adding its line
 * here.
 */
#include "game/CustomPackages/NavigationTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/CustomPackages/Link_Bezier.h"
#include "game/CustomPackages/Link_Straight.h"
#include "game/CustomPackages/Node.h"
#include "game/CustomPackages/NodeAction_Destroy.h"
#include "game/CustomPackages/NodeAction_Stop.h"
#include "game/CustomPackages/NodeAction_Waiting.h"
#include "game/CustomPackages/NodeAction_WaitingLineBehaviour.h"
#include "game/CustomPackages/NodeAgent.h"

void RegisterNavigationTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<Node>("Node");
    _Types.RegisterComponent<Link_Straight>("Link_Straight");
    _Types.RegisterComponent<Link_Bezier>("Link_Bezier");
    _Types.RegisterComponent<NodeAction_Stop>("NodeAction_Stop");
    _Types.RegisterComponent<NodeAction_Destroy>("NodeAction_Destroy");
    _Types.RegisterComponent<NodeAction_Waiting>("NodeAction_Waiting");
    _Types.RegisterComponent<NodeAction_WaitingLineBehaviour>("NodeAction_WaitingLineBehaviour");
    _Types.RegisterComponent<NodeAgent>("NodeAgent");
}
