#include "game/economy/AirportTypes.h"

#include "engine/content/TypeRegistry.h"

void RegisterAirportTypes(engine::TypeRegistry&) {}
