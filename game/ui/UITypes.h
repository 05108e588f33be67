#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the types of game/ui/: the rule widgets and the screens, and the operations their buttons
// may call. The engine's UI model comes with RegisterEngineTypes.
void RegisterUITypes(engine::TypeRegistry& _Types);
