#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the avatar's component type.
void RegisterPlayerTypes(engine::TypeRegistry& _Types);
