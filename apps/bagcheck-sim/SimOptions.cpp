#include "SimOptions.h"

#include <cstdlib>

namespace
{
bool ReadNumber(const std::string& _Text, double& _Out)
{
    char* end = nullptr;
    _Out = std::strtod(_Text.c_str(), &end);
    return !_Text.empty() && end && *end == '\0';
}
} // namespace

const char* SimOptions::Usage()
{
    return "usage: bagcheck-sim [options]\n"
           "  --seconds S     game seconds to run (default 5)\n"
           "  --dt SECONDS    fixed frame time (default 1/60)\n"
           "  --seed S        random seed (default 1)\n"
           "  --store PATH    SQLite progress file (default: a fresh temporary one; :memory: for none)\n"
           "  --content DIR   content folder (default: the build's content/)\n"
           "  --debug-day     print the day's rules and luggage once it is built\n"
           "  --flow          start the day and judge every offered piece (one in four wrongly),\n"
           "                  printing the passengers' states each second\n"
           "  --help          this text\n";
}

std::optional<std::string> SimOptions::Parse(const std::vector<std::string>& _Args, SimOptions& _Options)
{
    for (std::size_t i = 0; i < _Args.size(); ++i)
    {
        const std::string& arg = _Args[i];
        if (arg == "--help" || arg == "-h")
        {
            _Options.m_Help = true;
            continue;
        }
        if (arg == "--debug-day")
        {
            _Options.m_DebugDay = true;
            continue;
        }
        if (arg == "--flow")
        {
            _Options.m_Flow = true;
            continue;
        }
        if (i + 1 >= _Args.size())
            return "the option " + arg + " is unknown or lacks its value";
        const std::string& value = _Args[++i];
        double number = 0.0;
        if (arg == "--seconds" && ReadNumber(value, number) && number >= 0.0)
            _Options.m_Seconds = number;
        else if (arg == "--dt" && ReadNumber(value, number) && number > 0.0 && number <= 1.0)
            _Options.m_Dt = number;
        else if (arg == "--seed" && ReadNumber(value, number) && number >= 0.0)
            _Options.m_Seed = static_cast<unsigned long long>(number);
        else if (arg == "--store")
            _Options.m_Store = value;
        else if (arg == "--content")
            _Options.m_Content = value;
        else
            return "bad option: " + arg + " " + value;
    }
    return std::nullopt;
}
