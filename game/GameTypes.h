#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers every component and asset type that the game's content files may name.
void RegisterGameTypes(engine::TypeRegistry& _Types);
