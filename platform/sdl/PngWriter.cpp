/*
 * Checks that the pixels cover the picture, then lets stb_image_write encode and save it. The
 * library is compiled in here with static functions, so its symbols cannot clash with another
 * copy.
 */
#include "platform/sdl/PngWriter.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform
{

bool WritePng(const std::string& _Path, int _Width, int _Height, const std::vector<std::uint8_t>& _Rgba)
{
    // Four bytes per pixel: 2 by 3 needs at least 24. The cast comes first so that the product is
    // not computed in int.
    if (_Width <= 0 || _Height <= 0 || _Rgba.size() < static_cast<std::size_t>(_Width) * _Height * 4)
        return false;
    return stbi_write_png(_Path.c_str(), _Width, _Height, 4, _Rgba.data(), _Width * 4) != 0;
}

} // namespace platform
