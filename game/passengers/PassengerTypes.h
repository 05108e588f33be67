#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the check lines' component types: lines, their path data, desks, the line manager, and
// the drop zone and tutorial highlight that every line carries.
void RegisterLineTypes(engine::TypeRegistry& _Types);
