/*
 * Makes the touch input components and three player components known to the engine's type
 * registry, each under a text name that matches its class.
 */
#include "game/CustomPackages/TouchTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/CustomPackages/InputManager.h"
#include "game/CustomPackages/PositionController.h"
#include "game/CustomPackages/SwipeController.h"
#include "game/CustomPackages/TapController.h"
#include "game/CustomPackages/VisualJoystick.h"
#include "game/player/Player_Position.h"
#include "game/player/Player_Swipe.h"
#include "game/player/Player_Tap.h"

void RegisterTouchTypes(engine::TypeRegistry& _Types)
{
    // The names are written out rather than taken from the types, so renaming a class leaves its
    // registered name as it was until the string is changed too.
    _Types.RegisterComponent<VisualJoystick>("VisualJoystick");
    _Types.RegisterComponent<InputManager>("InputManager");
    _Types.RegisterComponent<PositionController>("PositionController");
    _Types.RegisterComponent<SwipeController>("SwipeController");
    _Types.RegisterComponent<TapController>("TapController");
    _Types.RegisterComponent<Player_Position>("Player_Position");
    _Types.RegisterComponent<Player_Swipe>("Player_Swipe");
    _Types.RegisterComponent<Player_Tap>("Player_Tap");
}
