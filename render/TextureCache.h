#pragma once

#include "render/Bitmap.h"
#include "render/Gl.h"

#include <string>
#include <unordered_map>

namespace render
{

// GL textures of the named procedural pictures, made on first use.
class TextureCache
{
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint Get(const std::string& _Name);
    // Uploads an RGBA or coverage bitmap, its sides powers of two (rows from the top become the texture's
    // top), with mipmaps, clamped at its edges.
    static GLuint Upload(const Bitmap& _Bitmap, bool _FlipRows);

private:
    std::unordered_map<std::string, GLuint> m_Textures;
};

} // namespace render
