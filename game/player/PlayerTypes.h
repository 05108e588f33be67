#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the types of game/player/: the avatar and the controllers that steer it.
void RegisterPlayerTypes(engine::TypeRegistry& _Types);
