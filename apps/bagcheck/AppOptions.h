#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Command line of the desktop game.
struct AppOptions
{
    std::string m_Store;
    unsigned long long m_Seed = 0;
    bool m_SeedGiven = false;
    int m_Width = 540;
    int m_Height = 960;
    // With --frames: that many frames at the fixed frame time m_Dt, then exit.
    long m_Frames = 0;
    double m_Dt = 1.0 / 60.0;
    std::string m_Screenshot;
    // Input timeline replayed over game time (JSON lines), for tests and demonstrations.
    std::string m_Script;
    std::string m_Content;
    // Space and U play their development roles only with --dev.
    bool m_Dev = false;
    // Prints the time from the process's start to the first presented frame, step by step.
    bool m_StartupReport = false;
    bool m_Help = false;

    // The progress file: --store, else progress.db in the player's data folder.
    std::filesystem::path StoreFile() const;
    // The analytics reports go beside the progress file, so that a test's store keeps its own.
    std::filesystem::path AnalyticsFile() const;

    static const char* Usage();
    // The problem with the arguments, if any.
    static std::optional<std::string> Parse(const std::vector<std::string>& _Args, AppOptions& _Options);
};
