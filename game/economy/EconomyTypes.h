#pragma once

namespace engine
{
class TypeRegistry;
}

// Gold, coins, paid zones and stepped upgrades.
void RegisterEconomyTypes(engine::TypeRegistry& _Types);
