/*
 * Reads the command line from left to right into a SimOptions and stops at the first word it
 * cannot use, returning the message for it. Parse tries each word as a plain flag, then as
 * --validate with its optional folder, and last as an option that takes the next word as its
 * value. Fields are written as the words are read, so a repeated value option keeps its last
 * value, and after an error the options are partly filled. An option's name appears in its reader,
 * in Expected when it needs its own wording, and in Usage, and these have to be kept in step.
 */
#include "SimOptions.h"

#include "engine/core/OptionValues.h"
#include "engine/store/DataFolder.h"

namespace
{
using engine::OptionValues;

// Sets the field of an option that takes no value; false leaves the word to the other steps of
// Parse.
bool IsFlag(const std::string& _Arg, SimOptions& _Options)
{
    if (_Arg == "--help" || _Arg == "-h")
        _Options.m_Help = true;
    else if (_Arg == "--debug-day")
        _Options.m_DebugDay = true;
    else if (_Arg == "--flow")
        _Options.m_Flow = true;
    else if (_Arg == "--report")
        _Options.m_Report = true;
    else if (_Arg == "--careless")
        _Options.m_Careless = true;
    else
        return false;
    return true;
}

// False when the value does not fit the option; _Known false when the option is not one of ours.
bool ReadValue(const std::string& _Arg, const std::string& _Value, SimOptions& _Options, bool& _Known)
{
    // Set before the value is looked at, so that a refused value is told apart from an unknown
    // option: both return false, but only the latter resets this.
    _Known = true;
    double number = 0.0;
    unsigned long long whole = 0;
    if (_Arg == "--days")
    {
        if (!OptionValues::ReadWhole(_Value, 1000000, whole) || whole == 0)
            return false;
        // The limit of 1000000 keeps the cast within an int.
        _Options.m_Days = static_cast<int>(whole);
    }
    else if (_Arg == "--seed")
    {
        if (!OptionValues::ReadWhole(_Value, ~0ull, whole))
            return false;
        _Options.m_Seed = whole;
    }
    else if (_Arg == "--dt")
    {
        if (!OptionValues::ReadNumber(_Value, number) || !OptionValues::IsFrameTime(number))
            return false;
        _Options.m_Dt = number;
    }
    else if (_Arg == "--screen")
        return OptionValues::ReadSize(_Value, 1, 100000, _Options.m_ScreenWidth, _Options.m_ScreenHeight);
    else if (_Arg == "--accuracy")
    {
        // Written as a negated range so that a NaN, which fails every comparison, is refused too;
        // --seconds does the same.
        if (!OptionValues::ReadNumber(_Value, number) || !(number >= 0.0 && number <= 1.0))
            return false;
        _Options.m_Accuracy = number;
    }
    else if (_Arg == "--seconds")
    {
        if (!OptionValues::ReadNumber(_Value, number) || !(number >= 0.0))
            return false;
        _Options.m_Seconds = number;
    }
    else if (_Arg == "--store" || _Arg == "--script" || _Arg == "--events" || _Arg == "--plot" ||
             _Arg == "--content")
    {
        // An empty value is refused because an empty field means that the option was not given:
        // for --store it would select a temporary file, for --script the bot.
        if (_Value.empty() ||
            (_Arg == "--store" && _Value != ":memory:" && !engine::DataFolder::IsStoreFile(_Value)))
            return false;
        // The condition above lets in just these five names, so the last case can only be
        // --content.
        std::string& field = _Arg == "--store"    ? _Options.m_Store
                             : _Arg == "--script" ? _Options.m_Script
                             : _Arg == "--events" ? _Options.m_Events
                             : _Arg == "--plot"   ? _Options.m_Plot
                                                  : _Options.m_Content;
        field = _Value;
    }
    else
        _Known = false;
    return _Known;
}
// What each option takes, for the message that refuses a value.
std::string Expected(const std::string& _Arg)
{
    if (_Arg == "--days")
        return "a whole number of days from 1 to 1000000";
    if (_Arg == "--seed")
        return "a whole number from 0 to 18446744073709551615";
    if (_Arg == "--dt")
        return "seconds from 0.001 to 1";
    if (_Arg == "--screen")
        return "WIDTHxHEIGHT in pixels, each from 1 to 100000";
    if (_Arg == "--accuracy")
        return "a chance from 0 to 1";
    if (_Arg == "--seconds")
        return "game seconds, 0 or more";
    if (_Arg == "--store")
        return "a progress file, a path where one may be made, or :memory:";
    // Reached for the file and folder options without wording of their own; a new value option
    // needs a line above, or its refusal will say this.
    return "a file name";
}
} // namespace

// The defaults and limits in this text are typed by hand, so a change to a member's default or to
// a range in ReadValue must be repeated here.
const char* SimOptions::Usage()
{
    return "usage: bagcheck-sim [options]\n"
           "  --days N          days to play (default 10)\n"
           "  --seed S          random seed (default 1)\n"
           "  --dt SECONDS      fixed frame time, 0.001 <= dt <= 1 (default 1/60); the bot plays\n"
           "                    frames of up to 0.2\n"
           "  --screen WxH      screen size in pixels (default 1080x1920)\n"
           "  --store PATH      SQLite progress file, continued where it stopped\n"
           "                    (default: a fresh temporary one; :memory: for none)\n"
           "  --accuracy P      the bot's chance of the right verdict per piece, 0..1 (default 0.9)\n"
           "  --careless        the bot buys whatever it can before it pays the airport and walks\n"
           "                    through the zones at random at the start of each phase\n"
           "  --script FILE     play a timeline of input events (JSON lines) instead of the bot\n"
           "  --events FILE     write the event log (JSON lines)\n"
           "  --report          print one line a day\n"
           "  --plot FILE.svg   draw gold, airport level and right verdicts over the days\n"
           "  --seconds S       stop after S game seconds, whatever the days\n"
           "  --content DIR     content folder (default: the build's content/)\n"
           "  --debug-day       print the day's rules and luggage once it is built\n"
           "  --flow            play the passengers' flow without the avatar (one verdict in four\n"
           "                    wrong), printing the passengers' states each second\n"
           "  --validate [DIR]  check every content file and the game's needs of its data,\n"
           "                    printing each problem (default DIR: the build's content/); exit 1 if any\n"
           "  --help            this text\n"
           "exit code: 0 done, 1 the game stopped with an error, 2 bad options\n";
}

// --help does not end the parsing, so a bad word after it still gives an error.
std::optional<std::string> SimOptions::Parse(const std::vector<std::string>& _Args, SimOptions& _Options)
{
    for (std::size_t i = 0; i < _Args.size(); ++i)
    {
        const std::string& arg = _Args[i];
        if (IsFlag(arg, _Options))
            continue;
        if (arg == "--validate")
        {
            // Its folder is optional: a following word that is not an option is taken as it.
            _Options.m_Validate = true;
            // "--validate data --report" takes data as the folder, while "--validate --report"
            // leaves the folder empty and reads --report as the next option.
            if (i + 1 < _Args.size() && _Args[i + 1].rfind("--", 0) != 0)
                _Options.m_ValidateFolder = _Args[++i];
            continue;
        }
        if (arg.rfind("--", 0) != 0)
            return "unexpected argument: " + arg;
        // Without a following word ReadValue is not asked, so the message has to cover both an
        // unknown name and a missing value.
        if (i + 1 >= _Args.size())
            return "the option " + arg + " is unknown or lacks its value";
        // The next word is taken whatever it looks like: "--days --report" refuses --report as a
        // number of days and does not set the flag.
        const std::string& value = _Args[++i];
        bool known = false;
        if (!ReadValue(arg, value, _Options, known))
            return known ? "bad value for " + arg + ": '" + value + "' (expected " + Expected(arg) + ")"
                         : "unknown option: " + arg;
    }
    // Checked after the loop, so the two are refused in either order.
    if (_Options.m_Flow && !_Options.m_Script.empty())
        return "--flow and --script cannot be combined";
    return std::nullopt;
}
