#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the types of game/core/ that content names: the phase machine, the save store, the game
// manager and the phase-to-screen binding.
void RegisterCoreTypes(engine::TypeRegistry& _Types);
