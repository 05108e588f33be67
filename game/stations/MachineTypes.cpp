#include "game/stations/MachineTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/stations/DisplayDestination.h"
#include "game/stations/DisplayDrug.h"
#include "game/stations/DisplaySize.h"
#include "game/stations/DisplayWeight.h"

// The machines' templates (content/prefabs/stations/) also name the drop zone, its tutorial highlight,
// the animator, the particle effect, the mesh renderer, the colliders and the UI types, which the
// line, engine and UI registrations provide.
void RegisterMachineTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<DisplaySize>("DisplaySize");
    _Types.RegisterComponent<DisplayWeight>("DisplayWeight");
    _Types.RegisterComponent<DisplayDrug>("DisplayDrug");
    _Types.RegisterComponent<DisplayDestination>("DisplayDestination");
}
