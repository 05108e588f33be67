#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the types of game/fx/: the cameras and the effects.
void RegisterFxTypes(engine::TypeRegistry& _Types);
