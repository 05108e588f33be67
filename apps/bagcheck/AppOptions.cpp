#include "AppOptions.h"

#include <cstdio>
#include <cstdlib>

namespace
{
bool ReadNumber(const std::string& _Text, double& _Out)
{
    char* end = nullptr;
    _Out = std::strtod(_Text.c_str(), &end);
    return !_Text.empty() && end && *end == '\0';
}

bool ReadSize(const std::string& _Text, int& _Width, int& _Height)
{
    int width = 0, height = 0;
    char tail = 0;
    if (std::sscanf(_Text.c_str(), "%dx%d%c", &width, &height, &tail) != 2)
        return false;
    if (width < 64 || height < 64 || width > 8192 || height > 8192)
        return false;
    _Width = width;
    _Height = height;
    return true;
}
} // namespace

const char* AppOptions::Usage()
{
    return "usage: bagcheck [options]\n"
           "  --store PATH        SQLite progress file (default: the player's data folder)\n"
           "  --seed S            random seed (default: from the clock)\n"
           "  --size WxH          window size in pixels (default 540x960)\n"
           "  --frames N          render N frames at a fixed frame time, then exit\n"
           "  --dt SECONDS        that fixed frame time (default 1/60)\n"
           "  --screenshot FILE   with --frames: write the last frame as a PNG\n"
           "  --script FILE       replay an input timeline (JSON lines: {\"t\": 1.2, \"pointer\": \"down\",\n"
           "                      \"x\": 540, \"y\": 400} in pixels of a 1080x1920 screen, y up)\n"
           "  --content DIR       content folder (default: the build's content/)\n"
           "  --dev               development keys: Space replays the day, U next airport level\n"
           "  --help              this text\n"
           "Keys: Escape quits, F11 full screen (and with --dev, Space and U).\n";
}

std::optional<std::string> AppOptions::Parse(const std::vector<std::string>& _Args, AppOptions& _Options)
{
    for (std::size_t i = 0; i < _Args.size(); ++i)
    {
        const std::string& arg = _Args[i];
        if (arg == "--help" || arg == "-h")
        {
            _Options.m_Help = true;
            continue;
        }
        if (arg == "--dev")
        {
            _Options.m_Dev = true;
            continue;
        }
        if (i + 1 >= _Args.size())
            return "the option " + arg + " is unknown or lacks its value";
        const std::string& value = _Args[++i];
        double number = 0.0;
        if (arg == "--store")
            _Options.m_Store = value;
        else if (arg == "--seed" && ReadNumber(value, number) && number >= 0.0)
        {
            _Options.m_Seed = static_cast<unsigned long long>(number);
            _Options.m_SeedGiven = true;
        }
        else if (arg == "--size" && ReadSize(value, _Options.m_Width, _Options.m_Height))
            continue;
        else if (arg == "--frames" && ReadNumber(value, number) && number >= 1.0 && number <= 1e7)
            _Options.m_Frames = static_cast<long>(number);
        else if (arg == "--dt" && ReadNumber(value, number) && number > 0.0 && number <= 1.0)
            _Options.m_Dt = number;
        else if (arg == "--screenshot")
            _Options.m_Screenshot = value;
        else if (arg == "--script")
            _Options.m_Script = value;
        else if (arg == "--content")
            _Options.m_Content = value;
        else
            return "bad option: " + arg + " " + value;
    }
    if (!_Options.m_Screenshot.empty() && _Options.m_Frames == 0)
        return "--screenshot needs --frames N";
    return std::nullopt;
}
