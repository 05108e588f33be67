#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the UI component types (the engine's UI model, the rule widgets, the screens and the
// phase-to-screen binding) and the operations their buttons may call.
void RegisterUITypes(engine::TypeRegistry& _Types);
