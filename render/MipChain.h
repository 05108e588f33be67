#pragma once

#include "render/Bitmap.h"

namespace render
{

// A texture's smaller levels made on the CPU, texel for texel as Mesa's software renderer makes them
// with glGenerateMipmap (each texel the rounded mean of its row's pair, then of the two rows), so the
// pictures stay the same. The GL's own generation costs the first start tens of milliseconds: it sets
// up and compiles a blit pipeline for each texture format.
class MipChain
{
public:
    // The level below _Level: half as wide and high, at least one texel each way.
    static Bitmap Halve(const Bitmap& _Level);
};

} // namespace render
