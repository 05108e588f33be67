#pragma once

#include "render/Bitmap.h"

#include <string_view>
#include <vector>

namespace render
{

// Every picture the game names, drawn procedurally: the UI's pictograms as coverage (tinted by the
// element's colour) and the 3D materials' textures (belt rubber, machine screens, X-ray scans).
class Pictures
{
public:
    Pictures() = delete;

    static constexpr int c_PictogramSize = 96;
    static constexpr int c_TextureSize = 128;

    // A one-channel pictogram for a UI sprite name ("picto/Weapon", "ui/Good", ...); false when the
    // name is not a pictogram (plain and rounded panels are drawn by the UI itself).
    static bool IsPictogram(std::string_view _Name);
    // Every pictogram name, for building an atlas.
    static const std::vector<std::string_view>& PictogramNames();
    // The pictogram's own colour, which the UI element's colour tints.
    static engine::Vec3 InkOf(std::string_view _Name);
    static bool MakePictogram(std::string_view _Name, Bitmap& _Out);
    // An RGBA texture for a material's texture name; a neutral checker for an unknown name.
    static Bitmap MakeTexture(std::string_view _Name);
};

} // namespace render
