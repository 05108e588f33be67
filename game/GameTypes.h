#pragma once

namespace engine
{
class TypeRegistry;
}

// Registration is one file per folder, named for it (game/luggage/LuggageTypes.cpp registers every type
// of game/luggage/ that content may name): a new type is registered in its own folder's file.

// Registers the engine's component types that the game's content names (colliders, camera, mesh
// renderer, the UI model...).
void RegisterEngineTypes(engine::TypeRegistry& _Types);

// Registers every component and asset type that the game's content files may name: the engine's and
// each game folder's.
void RegisterGameTypes(engine::TypeRegistry& _Types);
