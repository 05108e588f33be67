/*
 * Creates the WebGL context on the page's canvas and keeps the canvas's pixel size and page
 * position in step with the layout. Open must succeed before drawing and runs the first Fit; later
 * Fit calls refresh the size, scale and corner that the getters hand out. The static notices call
 * handlers the page may define on Module and do nothing without them.
 */
#include "platform/web/WebCanvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace platform
{

WebCanvas::~WebCanvas()
{
    if (m_Context > 0)
        emscripten_webgl_destroy_context(m_Context);
}

bool WebCanvas::Open(std::string& _Error)
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    m_Context = emscripten_webgl_create_context(c_Selector, &attributes);
    if (m_Context <= 0)
    {
        _Error = "this browser offers no WebGL";
        return false;
    }
    emscripten_webgl_make_context_current(m_Context);
    Fit();
    return true;
}

void WebCanvas::Fit()
{
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(c_Selector, &cssWidth, &cssHeight);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, c_MaxPixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Taken from the rounded width, so it matches the real backing store: 100.5 CSS pixels at
    // ratio 1 give 101, a scale of about 1.005. A canvas with no width falls back to the ratio.
    m_Scale = cssWidth > 0.0 ? static_cast<double>(width) / cssWidth : ratio;
    m_CssLeft = EM_ASM_DOUBLE(
        { return document.querySelector(UTF8ToString($0)).getBoundingClientRect().left; }, c_Selector);
    m_CssTop = EM_ASM_DOUBLE({ return document.querySelector(UTF8ToString($0)).getBoundingClientRect().top; },
                             c_Selector);
    // Setting a canvas's size clears it even when the numbers are the same, so an unchanged size
    // stops here. The corner is refreshed before this because the canvas can move without
    // resizing.
    if (width == m_Width && height == m_Height)
        return;
    m_Width = width;
    m_Height = height;
    emscripten_set_canvas_element_size(c_Selector, m_Width, m_Height);
}

void WebCanvas::NotifyFirstFrame()
{
    EM_ASM({
        if (Module["onFirstFrame"])
            Module["onFirstFrame"]();
    });
}

void WebCanvas::ShowFatal(const std::string& _Message)
{
    EM_ASM(
        {
            if (Module["onFatal"])
                Module["onFatal"](UTF8ToString($0));
        },
        _Message.c_str());
}

} // namespace platform
