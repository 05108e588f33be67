// Headless runner: plays the game scene without a window, with a fixed frame time.

#include "ContentValidator.h"
#include "SimOptions.h"
#include "SimRunner.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int _Argc, char** _Argv)
{
    SimOptions options;
    const std::vector<std::string> args(_Argv + 1, _Argv + _Argc);
    if (auto problem = SimOptions::Parse(args, options))
    {
        std::fprintf(stderr, "bagcheck-sim: %s; --help lists the options\n", problem->c_str());
        return SimRunner::c_BadOptions;
    }
    if (options.m_Help)
    {
        std::printf("%s", SimOptions::Usage());
        return SimRunner::c_Success;
    }
    if (options.m_Validate)
    {
        std::string folder = options.m_ValidateFolder.empty() ? options.m_Content : options.m_ValidateFolder;
        return ContentValidator::Run(folder.empty() ? ContentValidator::DefaultFolder() : folder, stdout);
    }
    // The scene's wiring (store, analytics, run-time resources, builder) lives in SimWorld, which the
    // simulator's tests build too.
    return SimRunner(options, stdout, stderr).Run();
}
