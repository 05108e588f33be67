#pragma once

// The one GL header of the renderer: OpenGL ES 2 (WebGL 1 under Emscripten), nothing desktop-only.
#include <GLES2/gl2.h>
