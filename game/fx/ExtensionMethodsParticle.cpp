/*
 * Sets the colour mode together with the colour, so that the single colour is the one used.
 */
#include "game/fx/ExtensionMethodsParticle.h"

namespace ExtensionMethodsParticle
{
void SetColor(engine::ParticleSystem& _System, engine::Color _Color)
{
    _System.m_StartColorMode = engine::StartColorMode::COLOR;
    _System.m_StartColor = _Color;
}
} // namespace ExtensionMethodsParticle
