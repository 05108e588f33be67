/*
 * Enters the body in its scene's physics on waking, takes it out on destruction.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

namespace engine
{

void Rigidbody::Awake()
{
    GetScene().GetPhysics().Add(*this);
}

void Rigidbody::OnDestroy()
{
    GetScene().GetPhysics().Remove(*this);
}

} // namespace engine
