#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the types of game/luggage/: the characteristic kinds, the piece, its model and details, and
// the luggage manager.
void RegisterLuggageTypes(engine::TypeRegistry& _Types);
