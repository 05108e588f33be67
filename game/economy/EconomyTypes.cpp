#include "game/economy/EconomyTypes.h"

#include "engine/content/TypeRegistry.h"

void RegisterEconomyTypes(engine::TypeRegistry&)
{
}
