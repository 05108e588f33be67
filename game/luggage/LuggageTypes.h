#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the luggage subsystem's component and asset types (and the mesh renderer its models use).
void RegisterLuggageTypes(engine::TypeRegistry& _Types);
