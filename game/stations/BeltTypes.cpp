#include "game/stations/BeltTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/stations/ConveyorBelt.h"
#include "game/stations/DisplayHeat.h"
#include "game/stations/DisplayWeapon.h"

// The belts' and scanners' templates hold their own DropZone, TutoDropZone, MeshRenderer and Animator,
// registered with the lines, the luggage and the engine types.
void RegisterBeltAndScannerTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<ConveyorBelt>("ConveyorBelt");
    _Types.RegisterComponent<DisplayWeapon>("DisplayWeapon");
    _Types.RegisterComponent<DisplayHeat>("DisplayHeat");
}
