#include "game/passengers/PassengerManagerTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/passengers/PNJ.h"
#include "game/passengers/PNJManager.h"
#include "game/passengers/Policeman.h"

// The templates (content/prefabs/passengers/) expect the walker, the animator and the mesh renderer
// types to be registered as well, by the navigation and luggage registrations.
void RegisterPassengerTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<PNJ>("PNJ");
    _Types.RegisterComponent<Policeman>("Policeman");
    _Types.RegisterComponent<PNJManager>("PNJManager");
}
