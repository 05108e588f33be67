#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the types of game/economy/: gold, coins, paid zones, stepped upgrades, airport levels and
// unlocks.
void RegisterEconomyTypes(engine::TypeRegistry& _Types);
