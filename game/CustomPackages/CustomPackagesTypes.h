#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the types of game/CustomPackages/: waypoints, links, node actions and walkers, the touch
// controllers and joystick, and the fixed-width camera.
void RegisterCustomPackagesTypes(engine::TypeRegistry& _Types);
