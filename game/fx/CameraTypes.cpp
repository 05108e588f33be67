#include "game/fx/CameraTypes.h"

#include "engine/content/TypeRegistry.h"

void RegisterCameraTypes(engine::TypeRegistry&)
{
}
