#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line of the headless runner.
struct SimOptions
{
    double m_Seconds = 5.0;
    double m_Dt = 1.0 / 60.0;
    unsigned long long m_Seed = 1;
    // Empty: a fresh temporary store, removed at exit; ":memory:" for none on disk.
    std::string m_Store;
    std::string m_Content;
    bool m_Help = false;
    // Print the day's rules and luggage once it is built.
    bool m_DebugDay = false;
    // Play the passengers' flow without the avatar and print their states each second.
    bool m_Flow = false;

    // Fills the options from argv; on bad input returns the message to print.
    static std::optional<std::string> Parse(const std::vector<std::string>& _Args, SimOptions& _Options);
    static const char* Usage();
};
