#include "SimOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(SimOptionsTest, DefaultsAreThoseOfTheUsage)
{
    SimOptions options;
    ASSERT_FALSE(SimOptions::Parse({}, options));
    EXPECT_EQ(options.m_Days, 10);
    EXPECT_EQ(options.m_Seed, 1u);
    EXPECT_DOUBLE_EQ(options.m_Dt, 1.0 / 60.0);
    EXPECT_EQ(options.m_ScreenWidth, 1080);
    EXPECT_EQ(options.m_ScreenHeight, 1920);
    EXPECT_DOUBLE_EQ(options.m_Accuracy, 0.9);
    EXPECT_TRUE(options.m_Store.empty());
    EXPECT_FALSE(options.m_Seconds.has_value());
    EXPECT_FALSE(options.m_Report);
    EXPECT_FALSE(options.m_Careless);
}

TEST(SimOptionsTest, ReadsEveryOption)
{
    SimOptions options;
    const std::vector<std::string> args = {
        "--days",   "30",       "--seed",     "7",         "--dt",     "0.05",       "--screen", "720x1280",
        "--store",  ":memory:", "--accuracy", "0.25",      "--script", "in.jsonl",   "--events", "out.jsonl",
        "--report", "--plot",   "p.svg",      "--seconds", "12.5",     "--debug-day"};
    ASSERT_FALSE(SimOptions::Parse(args, options));
    EXPECT_EQ(options.m_Days, 30);
    EXPECT_EQ(options.m_Seed, 7u);
    EXPECT_DOUBLE_EQ(options.m_Dt, 0.05);
    EXPECT_EQ(options.m_ScreenWidth, 720);
    EXPECT_EQ(options.m_ScreenHeight, 1280);
    EXPECT_EQ(options.m_Store, ":memory:");
    EXPECT_DOUBLE_EQ(options.m_Accuracy, 0.25);
    EXPECT_EQ(options.m_Script, "in.jsonl");
    EXPECT_EQ(options.m_Events, "out.jsonl");
    EXPECT_TRUE(options.m_Report);
    EXPECT_EQ(options.m_Plot, "p.svg");
    ASSERT_TRUE(options.m_Seconds.has_value());
    EXPECT_DOUBLE_EQ(*options.m_Seconds, 12.5);
    EXPECT_TRUE(options.m_DebugDay);
}

TEST(SimOptionsTest, CarelessIsAFlagBesideTheOthers)
{
    SimOptions options;
    ASSERT_FALSE(SimOptions::Parse({"--careless", "--days", "3"}, options));
    EXPECT_TRUE(options.m_Careless);
    EXPECT_EQ(options.m_Days, 3);
}

// Each line is refused with a message that names the option.
TEST(SimOptionsTest, RefusesBadInputWithAMessage)
{
    const std::vector<std::vector<std::string>> cases = {{"--days", "0"},
                                                         {"--days", "-3"},
                                                         {"--days", "2.5"},
                                                         {"--days"},
                                                         {"--seed", "x"},
                                                         {"--dt", "0"},
                                                         {"--dt", "2"},
                                                         {"--dt", "nan"},
                                                         {"--screen", "1080"},
                                                         {"--screen", "0x1920"},
                                                         {"--screen", "axb"},
                                                         {"--accuracy", "1.5"},
                                                         {"--accuracy", "-0.1"},
                                                         {"--seconds", "-1"},
                                                         {"--store", ""},
                                                         {"--speed", "3"},
                                                         {"stray"},
                                                         {"--flow", "--script", "a.jsonl"}};
    for (const auto& args : cases)
    {
        SimOptions options;
        const auto problem = SimOptions::Parse(args, options);
        ASSERT_TRUE(problem.has_value()) << args.front();
        EXPECT_NE(problem->find(args.front() == "--flow" ? "--flow" : args.front()), std::string::npos)
            << *problem;
    }
}

TEST(SimOptionsTest, TheUsageListsEveryOption)
{
    const std::string usage = SimOptions::Usage();
    for (const char* option :
         {"--days", "--seed", "--dt", "--screen", "--store", "--accuracy", "--script", "--events", "--report",
          "--plot", "--seconds", "--debug-day", "--flow", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
