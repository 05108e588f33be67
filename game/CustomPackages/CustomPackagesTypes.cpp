/*
 * Fills a type registry with the concrete components of this folder, pairing each class with a
 * string key. The calls do nothing but hand over these pairs, so a component left out here is not
 * registered by this function.
 */
#include "game/CustomPackages/CustomPackagesTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/CustomPackages/FixedWidthCamera.h"
#include "game/CustomPackages/InputManager.h"
#include "game/CustomPackages/Link_Bezier.h"
#include "game/CustomPackages/Link_Straight.h"
#include "game/CustomPackages/Node.h"
#include "game/CustomPackages/NodeAction_Destroy.h"
#include "game/CustomPackages/NodeAction_Stop.h"
#include "game/CustomPackages/NodeAction_Waiting.h"
#include "game/CustomPackages/NodeAction_WaitingLineBehaviour.h"
#include "game/CustomPackages/NodeAgent.h"
#include "game/CustomPackages/PositionController.h"
#include "game/CustomPackages/SwipeController.h"
#include "game/CustomPackages/TapController.h"
#include "game/CustomPackages/VisualJoystick.h"

void RegisterCustomPackagesTypes(engine::TypeRegistry& _Types)
{
    // Link has pure virtual methods and cannot be created, so only its concrete kinds are listed.
    _Types.RegisterComponent<Node>("Node");
    _Types.RegisterComponent<Link_Straight>("Link_Straight");
    _Types.RegisterComponent<Link_Bezier>("Link_Bezier");
    _Types.RegisterComponent<NodeAction_Stop>("NodeAction_Stop");
    _Types.RegisterComponent<NodeAction_Destroy>("NodeAction_Destroy");
    _Types.RegisterComponent<NodeAction_Waiting>("NodeAction_Waiting");
    _Types.RegisterComponent<NodeAction_WaitingLineBehaviour>("NodeAction_WaitingLineBehaviour");
    _Types.RegisterComponent<NodeAgent>("NodeAgent");

    // The key is a literal separate from the class name: renaming a class leaves its key as it
    // was, and content that refers to the key depends on that spelling.
    _Types.RegisterComponent<VisualJoystick>("VisualJoystick");
    _Types.RegisterComponent<InputManager>("InputManager");
    _Types.RegisterComponent<PositionController>("PositionController");
    _Types.RegisterComponent<SwipeController>("SwipeController");
    _Types.RegisterComponent<TapController>("TapController");

    _Types.RegisterComponent<FixedWidthCamera>("FixedWidthCamera");
}
