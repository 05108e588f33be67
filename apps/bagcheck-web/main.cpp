// The web game: the game scene on the page's canvas, played by touch or mouse.

#include "WebApp.h"

#include <emscripten.h>

#include <cstring>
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

int main(int _Argc, char** _Argv)
{
    // The page passes "--dev" when its address asks for the development keys.
    bool developmentKeys = false;
    for (int i = 1; i < _Argc; ++i)
        developmentKeys = developmentKeys || std::strcmp(_Argv[i], "--dev") == 0;
    // The page owns the app from here on: it lives as long as the page does.
    auto app = std::make_unique<WebApp>();
    if (!app->Start(developmentKeys))
        return 1;
    WebApp* running = app.release();
    EM_ASM({ Module["bagcheckApp"] = $0; }, running);
    emscripten_set_main_loop_arg(&FrameOf, running, 0, EM_FALSE);
    return 0;
}
