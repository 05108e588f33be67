/*
 * Finds a machine's material by index and puts one texture name on both picture properties.
 */
#include "game/stations/MachineScreen.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"

#include <cstddef>

engine::Material* MachineScreen::MaterialAt(engine::MeshRenderer* _Renderer, int _Index)
{
    // A negative index would become a huge unsigned value in the cast below.
    if (!_Renderer || _Index < 0)
        return nullptr;
    return _Renderer->GetMaterial(static_cast<std::size_t>(_Index));
}

void MachineScreen::Show(engine::Material& _Screen, const std::string& _Texture)
{
    _Screen.SetTexture(c_MainTexProperty, _Texture);
    _Screen.SetTexture(c_EmissionProperty, _Texture);
}
