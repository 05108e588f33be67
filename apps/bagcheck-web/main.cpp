// The web game: the game scene on the page's canvas, played by touch or mouse.

#include "WebApp.h"

#include <emscripten.h>

#include <memory>

extern "C"
{
    // The game's state as JSON (see GameState.h); the page passes the app it was handed at start.
    EMSCRIPTEN_KEEPALIVE const char* bagcheck_state(WebApp* _App)
    {
        return _App ? _App->DescribeState() : "null";
    }
}

namespace
{
void FrameOf(void* _App)
{
    static_cast<WebApp*>(_App)->Frame();
}
} // namespace

int main()
{
    // The page owns the app from here on: it lives as long as the page does.
    auto app = std::make_unique<WebApp>();
    if (!app->Start())
        return 1;
    WebApp* running = app.release();
    EM_ASM({ Module["bagcheckApp"] = $0; }, running);
    emscripten_set_main_loop_arg(&FrameOf, running, 0, EM_FALSE);
    return 0;
}
