// The desktop game: the game scene in a window, played with the mouse or a touch screen.

#include "AppOptions.h"
#include "GameApp.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int _Argc, char** _Argv)
{
    AppOptions options;
    const std::vector<std::string> args(_Argv + 1, _Argv + _Argc);
    if (auto problem = AppOptions::Parse(args, options))
    {
        std::fprintf(stderr, "bagcheck: %s; --help lists the options\n", problem->c_str());
        return 2;
    }
    if (options.m_Help)
    {
        std::printf("%s", AppOptions::Usage());
        return 0;
    }
    GameApp app(options);
    return app.Run();
}
