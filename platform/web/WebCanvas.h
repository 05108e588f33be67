#pragma once

#include <string>

namespace platform
{

// The page's canvas and its WebGL 1 context. The canvas's backing store follows its size on the page
// times the device's pixel ratio (at most c_MaxPixelRatio, to spare phones' fill rate).
class WebCanvas
{
public:
    static constexpr const char* c_Selector = "#canvas";
    static constexpr double c_MaxPixelRatio = 2.0;

    ~WebCanvas();

    // Creates the context and makes it current; false with the reason when WebGL is missing.
    bool Open(std::string& _Error);
    // Resizes the backing store when the page changed; call once a frame before drawing.
    void Fit();
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // Drawing pixels per CSS pixel.
    double GetPixelScale() const { return m_Scale; }
    // The canvas's top left corner in the page's CSS pixels (it is centred between side bands on a
    // wide screen and kept clear of a notch).
    double GetCssLeft() const { return m_CssLeft; }
    double GetCssTop() const { return m_CssTop; }

    // Tells the page the first frame is drawn (it hides the loading indicator).
    static void NotifyFirstFrame();
    // Shows _Message on the page instead of the game.
    static void ShowFatal(const std::string& _Message);

private:
    int m_Context = 0;
    int m_Width = 0;
    int m_Height = 0;
    double m_Scale = 1.0;
    double m_CssLeft = 0.0;
    double m_CssTop = 0.0;
};

} // namespace platform
