#include "game/stations/StationTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/stations/ConveyorBelt.h"
#include "game/stations/DisplayDestination.h"
#include "game/stations/DisplayDrug.h"
#include "game/stations/DisplayHeat.h"
#include "game/stations/DisplaySize.h"
#include "game/stations/DisplayWeapon.h"
#include "game/stations/DisplayWeight.h"
#include "game/stations/DropZone.h"

// The stations' templates (content/prefabs/stations/) also name the tutorial highlight, the animator,
// the particle effect, the mesh renderer, the colliders and the UI types, which the tutorial, engine and
// UI registrations provide. Every line carries a DropZone too.
void RegisterStationTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<DropZone>("DropZone");
    _Types.RegisterComponent<ConveyorBelt>("ConveyorBelt");
    _Types.RegisterComponent<DisplayWeapon>("DisplayWeapon");
    _Types.RegisterComponent<DisplayHeat>("DisplayHeat");
    _Types.RegisterComponent<DisplaySize>("DisplaySize");
    _Types.RegisterComponent<DisplayWeight>("DisplayWeight");
    _Types.RegisterComponent<DisplayDrug>("DisplayDrug");
    _Types.RegisterComponent<DisplayDestination>("DisplayDestination");
}
