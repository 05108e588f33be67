/*
 * Gives six component classes their string names in the type registry; each string is spelled like
 * its class but is separate from it, so renaming a class does not change it.
 */
#include "game/fx/FxTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/fx/LookAtCam.h"
#include "game/fx/MainCamera.h"
#include "game/fx/Pulse.h"
#include "game/fx/SelfDestroy.h"
#include "game/fx/SpotMarker.h"
#include "game/fx/VerdictFlash.h"

void RegisterFxTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<MainCamera>("MainCamera");
    _Types.RegisterComponent<LookAtCam>("LookAtCam");
    _Types.RegisterComponent<Pulse>("Pulse");
    _Types.RegisterComponent<SpotMarker>("SpotMarker");
    _Types.RegisterComponent<SelfDestroy>("SelfDestroy");
    _Types.RegisterComponent<VerdictFlash>("VerdictFlash");
}
