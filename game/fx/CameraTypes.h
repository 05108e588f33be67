#pragma once

namespace engine
{
class TypeRegistry;
}

// The game camera and its framing helpers.
void RegisterCameraTypes(engine::TypeRegistry& _Types);
