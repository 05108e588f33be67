#pragma once

namespace engine
{
class TypeRegistry;
}

// The two conveyor belts and the X-ray scanners (content/prefabs/stations/Belt*, Scanner*).
void RegisterBeltAndScannerTypes(engine::TypeRegistry& _Types);
