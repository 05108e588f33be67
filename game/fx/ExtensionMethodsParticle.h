#pragma once

#include "engine/graphics/ParticleSystem.h"

namespace ExtensionMethodsParticle
{
// The effect's start colour becomes the single colour _Color, replacing any gradient or random range;
// its other settings stay as they are.
void SetColor(engine::ParticleSystem& _System, engine::Color _Color);
} // namespace ExtensionMethodsParticle
