/*
 * Registers three camera components in the caller's registry, each under a string equal to its
 * class name.
 */
#include "game/fx/CameraTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/CustomPackages/FixedWidthCamera.h"
#include "game/fx/LookAtCam.h"
#include "game/fx/MainCamera.h"

void RegisterCameraTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<MainCamera>("MainCamera");
    _Types.RegisterComponent<LookAtCam>("LookAtCam");
    _Types.RegisterComponent<FixedWidthCamera>("FixedWidthCamera");
}
