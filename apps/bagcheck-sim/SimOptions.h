#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line of the headless runner.
struct SimOptions
{
    int m_Days = 10;
    unsigned long long m_Seed = 1;
    double m_Dt = 1.0 / 60.0;
    int m_ScreenWidth = 1080;
    int m_ScreenHeight = 1920;
    // Empty: a fresh temporary store, removed at exit; ":memory:" for none on disk.
    std::string m_Store;
    // The bot's chance of giving the right verdict for each piece.
    double m_Accuracy = 0.9;
    // The bot buys whatever it can before it pays the airport and wanders through the zones.
    bool m_Careless = false;
    // A timeline of input events played instead of the bot.
    std::string m_Script;
    std::string m_Events;
    bool m_Report = false;
    std::string m_Plot;
    // Game seconds after which the run stops, whatever the days; none when unset.
    std::optional<double> m_Seconds;
    std::string m_Content;
    bool m_Help = false;
    // Print the day's rules and luggage once it is built.
    bool m_DebugDay = false;
    // Play the passengers' flow without the avatar and print their states each second.
    bool m_Flow = false;
    // Check the content folder instead of playing; the folder is empty for the default one.
    bool m_Validate = false;
    std::string m_ValidateFolder;

    // Fills the options from argv; on bad input returns the message to print.
    static std::optional<std::string> Parse(const std::vector<std::string>& _Args, SimOptions& _Options);
    static const char* Usage();
};
