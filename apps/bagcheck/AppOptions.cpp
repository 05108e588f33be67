/*
 * Turns the command line into option values, or into one sentence saying what is wrong with it.
 * Parse walks the arguments once, sets the plain flags itself and passes each other option with
 * its following argument to ReadValue, which checks the value before storing it. When a known
 * option's value is refused, Expected supplies the wording for the message. The paths for progress
 * and analytics are worked out from the stored options on request, so they are meaningful only
 * after parsing.
 */
#include "AppOptions.h"

#include "engine/core/OptionValues.h"
#include "engine/store/DataFolder.h"

namespace
{
using engine::OptionValues;
constexpr unsigned long long c_MostFrames = 10000000;

// False when _Value does not fit the option; _Known false when the option is not one of ours.
bool ReadValue(const std::string& _Arg, const std::string& _Value, AppOptions& _Options, bool& _Known)
{
    // Assumed known until the last branch says otherwise, so an early return of false means a bad
    // value and not an unknown name.
    _Known = true;
    double number = 0.0;
    unsigned long long whole = 0;
    if (_Arg == "--store")
    {
        // An empty name would fall back on the player's own progress file.
        if (_Value.empty() || !engine::DataFolder::IsStoreFile(_Value))
            return false;
        _Options.m_Store = _Value;
    }
    else if (_Arg == "--seed")
    {
        // The limit ~0ull is the largest unsigned long long, so the whole range of the type is
        // accepted.
        if (!OptionValues::ReadWhole(_Value, ~0ull, whole))
            return false;
        _Options.m_Seed = whole;
        // Zero is a valid seed and also the default, so this flag is what tells "--seed 0" from no
        // seed.
        _Options.m_SeedGiven = true;
    }
    else if (_Arg == "--size")
        return OptionValues::ReadSize(_Value, 64, 8192, _Options.m_Width, _Options.m_Height);
    else if (_Arg == "--frames")
    {
        // Zero is refused because m_Frames == 0 already stands for a run without a frame limit.
        if (!OptionValues::ReadWhole(_Value, c_MostFrames, whole) || whole == 0)
            return false;
        _Options.m_Frames = static_cast<long>(whole);
    }
    else if (_Arg == "--dt")
    {
        if (!OptionValues::ReadNumber(_Value, number) || !OptionValues::IsFrameTime(number))
            return false;
        _Options.m_Dt = number;
    }
    else if (_Arg == "--screenshot" || _Arg == "--script" || _Arg == "--content")
    {
        if (_Value.empty())
            return false;
        (_Arg == "--screenshot" ? _Options.m_Screenshot
         : _Arg == "--script"   ? _Options.m_Script
                                : _Options.m_Content) = _Value;
    }
    else
        _Known = false;
    return _Known;
}

// These texts repeat by hand the limits that ReadValue applies, so a changed limit has to be
// changed here too. The last return serves the three options that take a file or folder name.
std::string Expected(const std::string& _Arg)
{
    if (_Arg == "--store")
        return "a progress file, or a path where one may be made";
    if (_Arg == "--seed")
        return "a whole number from 0 to 18446744073709551615";
    if (_Arg == "--size")
        return "WIDTHxHEIGHT in pixels, each from 64 to 8192";
    if (_Arg == "--frames")
        return "a whole number of frames from 1 to 10000000";
    if (_Arg == "--dt")
        return "seconds from 0.001 to 1";
    return "a file name";
}
} // namespace

std::filesystem::path AppOptions::StoreFile() const
{
    return m_Store.empty() ? engine::DataFolder::Default() / "progress.db" : std::filesystem::path(m_Store);
}

std::filesystem::path AppOptions::AnalyticsFile() const
{
    // With "--store runs/a.db" this gives runs/analytics.jsonl; a bare "a.db" has an empty parent,
    // which leaves analytics.jsonl in the working directory.
    return StoreFile().parent_path() / "analytics.jsonl";
}

const char* AppOptions::Usage()
{
    return "usage: bagcheck [options]\n"
           "  --store PATH        SQLite progress file (default: the player's data folder)\n"
           "  --seed S            random seed (default: from the clock)\n"
           "  --size WxH          window size in pixels (default 540x960)\n"
           "  --frames N          render N frames at a fixed frame time, then exit\n"
           "  --dt SECONDS        that fixed frame time, 0.001 to 1 (default 1/60)\n"
           "  --screenshot FILE   with --frames: write the last frame as a PNG\n"
           "  --script FILE       replay an input timeline (JSON lines: {\"t\": 1.2, \"pointer\": \"down\",\n"
           "                      \"x\": 540, \"y\": 400} in pixels of a 1080x1920 screen, y up)\n"
           "  --content DIR       content folder (default: the build's content/)\n"
           "  --dev               development keys: Space replays the day, U next airport level\n"
           "  --startup-report    print the time from the process's start to the first shown frame\n"
           "  --help              this text\n"
           "Keys: Escape quits, F11 full screen (and with --dev, Space and U).\n";
}

// Stops at the first problem, with the options read before it already stored in _Options. A
// repeated option overwrites its earlier value.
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
        if (arg == "--startup-report")
        {
            _Options.m_StartupReport = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0)
            return "unexpected argument: " + arg;
        // The name has not been looked up yet, so the message has to cover both cases.
        if (i + 1 >= _Args.size())
            return "the option " + arg + " is unknown or lacks its value";
        // The next argument is taken whatever it looks like: "--script --dev" names a script
        // "--dev" and leaves m_Dev unset.
        const std::string& value = _Args[++i];
        bool known = false;
        if (!ReadValue(arg, value, _Options, known))
            return known ? "bad value for " + arg + ": '" + value + "' (expected " + Expected(arg) + ")"
                         : "unknown option: " + arg;
    }
    // Checked after the loop so that the two options may come in either order.
    if (!_Options.m_Screenshot.empty() && _Options.m_Frames == 0)
        return "--screenshot needs --frames N";
    return std::nullopt;
}
