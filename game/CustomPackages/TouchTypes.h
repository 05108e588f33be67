#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the joystick, the touch-event manager, its controllers and their ready-made receivers.
void RegisterTouchTypes(engine::TypeRegistry& _Types);
