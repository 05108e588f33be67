#pragma once

#include <string>

struct SDL_Window;

namespace platform
{

// The desktop window with its OpenGL ES 2 context: resizable, full screen on request, vsync on.
class SdlWindow
{
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False, with SDL's reason in _Error, when no window or no GL ES 2 context can be made.
    bool Open(const std::string& _Title, int _Width, int _Height, std::string& _Error);
    void ToggleFullscreen();
    // The drawable's size in pixels (which differs from the window's size on high-density screens).
    void GetDrawableSize(int& _Width, int& _Height) const;
    // Window points to drawable pixels.
    float GetPixelScale() const;
    void Swap();
    SDL_Window* GetHandle() const { return m_Window; }

private:
    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_Fullscreen = false;
};

} // namespace platform
