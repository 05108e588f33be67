/*
 * Owns an SDL window and its OpenGL ES 2 context. Open must succeed before the other methods are
 * used, since they hand m_Window to SDL as it stands. If Open fails part-way, what it has made
 * stays in the members and the destructor releases it.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

namespace platform
{

SdlWindow::~SdlWindow()
{
    // The context goes before the window it was made for.
    if (m_Context)
        SDL_GL_DeleteContext(m_Context);
    if (m_Window)
        SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last one out closes SDL's own connections too (its desktop-bus link would otherwise stay).
    if (SDL_WasInit(0) == 0)
        SDL_Quit();
}

bool SdlWindow::Open(const std::string& _Title, int _Width, int _Height, std::string& _Error)
{
    // Touch screens are read as touches; SDL's imitation mouse events would count every tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The same the other way round: a mouse click must not arrive as a finger as well.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        _Error = SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_Window = SDL_CreateWindow(_Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _Width,
                                _Height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_Window)
    {
        _Error = SDL_GetError();
        return false;
    }
    m_Context = SDL_GL_CreateContext(m_Window);
    if (!m_Context)
    {
        _Error = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    return true;
}

void SdlWindow::ToggleFullscreen()
{
    m_Fullscreen = !m_Fullscreen;
    // The desktop kind of full screen keeps the display's current mode and resizes the window to
    // fit it.
    SDL_SetWindowFullscreen(m_Window, m_Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::GetDrawableSize(int& _Width, int& _Height) const
{
    SDL_GL_GetDrawableSize(m_Window, &_Width, &_Height);
}

// Taken from the heights alone: 1200 pixels over 600 points gives 2. A height of zero gives 1
// instead of a division by zero.
float SdlWindow::GetPixelScale() const
{
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(m_Window, &pixelWidth, &pixelHeight);
    return windowHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(windowHeight) : 1.f;
}

void SdlWindow::Swap()
{
    SDL_GL_SwapWindow(m_Window);
}

} // namespace platform
