#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the types of game/tutorial/: the tutorial data, its manager and screen, and the highlight
// that lines and stations carry on their drop zones.
void RegisterTutorialTypes(engine::TypeRegistry& _Types);
