#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the size gauge, the weighing scale, the sniffer dog and the destination display.
void RegisterMachineTypes(engine::TypeRegistry& _Types);
