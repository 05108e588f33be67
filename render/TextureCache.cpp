/*
 * Turns procedural pictures into mipmapped GL textures and keeps one per name. Get makes and
 * uploads a picture on the first request and returns the stored texture afterwards; the destructor
 * deletes those textures and needs the GL context current. A texture from a direct call to Upload
 * is not stored here, so its caller has to delete it.
 */
#include "render/TextureCache.h"

#include "render/MipChain.h"
#include "render/Pictures.h"

#include <vector>

namespace render
{

TextureCache::~TextureCache()
{
    for (auto& [name, texture] : m_Textures)
        glDeleteTextures(1, &texture);
}

GLuint TextureCache::Get(const std::string& _Name)
{
    auto found = m_Textures.find(_Name);
    if (found != m_Textures.end())
        return found->second;
    // Mesh texture coordinates have v up, so the picture's top row goes last.
    const GLuint texture = Upload(Pictures::MakeTexture(_Name), true);
    m_Textures.emplace(_Name, texture);
    return texture;
}

GLuint TextureCache::Upload(const Bitmap& _Bitmap, bool _FlipRows)
{
    const int width = _Bitmap.GetWidth();
    const int height = _Bitmap.GetHeight();
    const int channels = _Bitmap.GetChannels();
    const auto rowBytes = static_cast<std::size_t>(width * channels);
    // Works on a copy, because the rows are swapped and the levels halved in place while the
    // caller's bitmap is const.
    Bitmap level = _Bitmap;
    std::vector<std::uint8_t>& pixels = level.GetPixels();
    if (_FlipRows)
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(
                pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)),
                pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y + 1)),
                pixels.begin() +
                    static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(height - 1 - y)));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed, while GL by default expects each to start on a 4-byte boundary; a
    // one-channel row 2 pixels wide would be read wrongly. The setting and the texture binding
    // stay changed after the return.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = channels == 1 ? GL_ALPHA : GL_RGBA;
    for (GLint index = 0;; ++index)
    {
        glTexImage2D(GL_TEXTURE_2D, index, static_cast<GLint>(format), level.GetWidth(), level.GetHeight(), 0,
                     format, GL_UNSIGNED_BYTE, level.GetPixels().data());
        // The chain has to go down to 1 × 1, because the mipmap filter set below needs every level
        // to be present.
        if (level.GetWidth() == 1 && level.GetHeight() == 1)
            break;
        level = MipChain::Halve(level);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace render
