#pragma once

// The one door to glm: every file includes glm through this header so that the settings below are the
// same in every translation unit (they change inline constructors, and mixing them breaks the build's
// one-definition rule silently).
//   GLM_FORCE_CTOR_INIT     default-built vectors are zero, matrices and quaternions identity, so an
//                           authored field left out of the content never holds garbage.
//   GLM_FORCE_LEFT_HANDED   glm's perspective, lookAt and quatLookAt follow the engine's left-handed,
//                           +Z forward convention.
#if defined(GLM_SETUP_INCLUDED) && (!defined(GLM_FORCE_CTOR_INIT) || !defined(GLM_FORCE_LEFT_HANDED))
#error "glm was included before engine/math/MathTypes.h; include glm only through that header"
#endif

#ifndef GLM_FORCE_CTOR_INIT
#define GLM_FORCE_CTOR_INIT
#endif
#ifndef GLM_FORCE_LEFT_HANDED
#define GLM_FORCE_LEFT_HANDED
#endif

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine
{

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
// r, g, b, a in 0..1. The same type as Vec4, so the two cannot be told apart by overloads.
using Color = glm::vec4;

} // namespace engine
