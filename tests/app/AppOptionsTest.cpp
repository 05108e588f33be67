/*
 * Checks how command line options are parsed, refused and turned into file locations. Most tests
 * hand Parse a list of arguments and examine either the filled AppOptions or the returned problem,
 * where an empty result means success. One test runs the real program through ProgramRun, to see
 * that a bad value also ends the process as expected. The last one changes an environment variable
 * and puts it back.
 */
#include "AppOptions.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{

TEST(AppOptionsTest, ReadsEveryOption)
{
    AppOptions options;
    const std::vector<std::string> args = {"--store",      "/tmp/bagcheck-app/p.db",
                                           "--seed",       "18446744073709551615",
                                           "--size",       "720x1280",
                                           "--frames",     "120",
                                           "--dt",         "0.05",
                                           "--screenshot", "shot.png",
                                           "--script",     "in.jsonl",
                                           "--content",    "content",
                                           "--dev",        "--startup-report"};
    // A returned problem ends the test here, as the values below would mean nothing after a failed
    // parse.
    ASSERT_FALSE(AppOptions::Parse(args, options));
    EXPECT_TRUE(options.m_Dev);
    EXPECT_TRUE(options.m_StartupReport);
    EXPECT_EQ(options.m_Store, "/tmp/bagcheck-app/p.db");
    EXPECT_TRUE(options.m_SeedGiven);
    // All 64 bits set is 18446744073709551615, the largest seed. A double cannot hold it exactly,
    // so a detour through floating point would show up here.
    EXPECT_EQ(options.m_Seed, ~0ull);
    EXPECT_EQ(options.m_Width, 720);
    EXPECT_EQ(options.m_Height, 1280);
    EXPECT_EQ(options.m_Frames, 120);
    EXPECT_DOUBLE_EQ(options.m_Dt, 0.05);
    EXPECT_EQ(options.m_Screenshot, "shot.png");
    EXPECT_EQ(options.m_Script, "in.jsonl");
    EXPECT_EQ(options.m_Content, "content");
}

TEST(AppOptionsTest, DevelopmentKeysAreOffUnlessAsked)
{
    // One unrelated option is given, so the two flags must keep their defaults through a
    // successful parse.
    AppOptions options;
    ASSERT_FALSE(AppOptions::Parse({"--frames", "1"}, options));
    EXPECT_FALSE(options.m_Dev);
    EXPECT_FALSE(options.m_StartupReport);
}

// Each line is refused with one message naming the option; nothing is rounded, cast out of range or
// taken to mean the player's own progress file.
TEST(AppOptionsTest, RefusesBadValuesWithAMessage)
{
    // Several values sit just past an edge: 18446744073709551616 is one above the largest seed,
    // 10000001 one above the most frames and 63 one below the smallest width. 1e7 equals the
    // allowed 10000000 but is refused for the way it is written. The last three rows are an
    // unknown option, an option without its value and a word that is no option.
    const std::vector<std::vector<std::string>> cases = {{"--store", ""},
                                                         {"--store", "/dev/null"},
                                                         {"--store", "/tmp"},
                                                         {"--seed", "1e30"},
                                                         {"--seed", "inf"},
                                                         {"--seed", "nan"},
                                                         {"--seed", "1.5"},
                                                         {"--seed", "-1"},
                                                         {"--seed", "18446744073709551616"},
                                                         {"--frames", "1.5"},
                                                         {"--frames", "0"},
                                                         {"--frames", "1e7"},
                                                         {"--frames", "10000001"},
                                                         {"--dt", "1e-300"},
                                                         {"--dt", "0"},
                                                         {"--dt", "1.5"},
                                                         {"--dt", "inf"},
                                                         {"--size", "540x960x2"},
                                                         {"--size", "99999999999x960"},
                                                         {"--size", "540.5x960"},
                                                         {"--size", "63x960"},
                                                         {"--screenshot", ""},
                                                         {"--speed", "3"},
                                                         {"--frames"},
                                                         {"stray"}};
    for (const auto& args : cases)
    {
        AppOptions options;
        const auto problem = AppOptions::Parse(args, options);
        // Has to be an ASSERT, because the checks below dereference problem. The second argument
        // is printed only if there is one, since some rows hold a single word.
        ASSERT_TRUE(problem.has_value()) << args.front() << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_NE(problem->find(args.front()), std::string::npos) << *problem;
        EXPECT_EQ(problem->find('\n'), std::string::npos) << *problem;
    }
}

TEST(AppOptionsTest, TakesTheEdgesOfEachRange)
{
    // Pairs accepted arguments with a check of the field they should set, as each row looks at a
    // different member.
    struct Case
    {
        std::vector<std::string> m_Args;
        std::function<bool(const AppOptions&)> m_Holds;
    };
    // The values are the outermost ones allowed, so they pair with the refusals above: 64 passes
    // where 63 fails, and 10000000 frames where 10000001 fails. The store row shows that parsing
    // accepts a path in a folder that need not exist.
    const Case cases[] = {
        {{"--seed", "0"}, [](const AppOptions& _O) { return _O.m_SeedGiven && _O.m_Seed == 0; }},
        {{"--frames", "10000000"}, [](const AppOptions& _O) { return _O.m_Frames == 10000000; }},
        {{"--dt", "0.001"}, [](const AppOptions& _O) { return _O.m_Dt == 0.001; }},
        {{"--dt", "1"}, [](const AppOptions& _O) { return _O.m_Dt == 1.0; }},
        {{"--size", "64x8192"}, [](const AppOptions& _O) { return _O.m_Width == 64 && _O.m_Height == 8192; }},
        {{"--store", "/tmp/bagcheck-no-such-folder/progress.db"},
         [](const AppOptions& _O) { return _O.m_Store == "/tmp/bagcheck-no-such-folder/progress.db"; }},
    };
    for (const Case& each : cases)
    {
        // A fresh object for each row keeps a value from an earlier row from satisfying a later
        // check.
        AppOptions options;
        const auto problem = AppOptions::Parse(each.m_Args, options);
        EXPECT_FALSE(problem.has_value()) << each.m_Args[1] << ": " << problem.value_or("");
        EXPECT_TRUE(each.m_Holds(options)) << each.m_Args[0] << " " << each.m_Args[1];
    }
}

TEST(AppOptionsTest, SaysWhatABadValueShouldBe)
{
    AppOptions options;
    const auto problem = AppOptions::Parse({"--seed", "1.5"}, options);
    ASSERT_TRUE(problem.has_value());
    // Compares the whole text, so a change to the wording, the quoting or the range in the message
    // fails here.
    EXPECT_EQ(*problem,
              "bad value for --seed: '1.5' (expected a whole number from 0 to 18446744073709551615)");
}

// The program itself stops on each before it opens a window or a store, with exit code 2 and one line.
TEST(AppOptionsTest, TheProgramExitsWithCodeTwoAndOneLine)
{
    const std::vector<std::vector<std::string>> cases = {{"--store", ""},     {"--store", "/dev/null"},
                                                         {"--seed", "1e30"},  {"--seed", "inf"},
                                                         {"--frames", "1.5"}, {"--dt", "1e-300"}};
    for (const auto& args : cases)
    {
        // BAGCHECK_APP has to be defined by the build as the path of the program. If it could not
        // be started, Code would be -1 and the next check would fail.
        const ProgramRun run(BAGCHECK_APP, args);
        EXPECT_EQ(run.Code(), 2) << args[0] << " " << args[1];
        EXPECT_EQ(run.ErrorLines(), 1) << run.Errors();
        EXPECT_NE(run.Errors().find("bagcheck: bad value for " + args[0]), std::string::npos) << run.Errors();
    }
}

// The analytics reports follow the progress file; without --store both stay in the player's folder.
TEST(AppOptionsTest, AnalyticsGoBesideTheStore)
{
    AppOptions given;
    ASSERT_FALSE(AppOptions::Parse({"--store", "/tmp/bagcheck-app-test/run/progress.db"}, given));
    EXPECT_EQ(given.AnalyticsFile(), "/tmp/bagcheck-app-test/run/analytics.jsonl");
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned. After this,
    // before serves only to tell whether the variable was set.
    const std::string kept = before ? before : "";
    ::setenv("XDG_DATA_HOME", "/tmp/bagcheck-app-test/xdg", 1);
    // Nothing is parsed, so no store is given and both paths come from XDG_DATA_HOME, which must
    // be set before they are asked for.
    const AppOptions player;
    EXPECT_EQ(player.StoreFile(), "/tmp/bagcheck-app-test/xdg/bagcheck/progress.db");
    EXPECT_EQ(player.AnalyticsFile(), "/tmp/bagcheck-app-test/xdg/bagcheck/analytics.jsonl");
    // A variable that was unset is removed again instead of being left empty. The checks above are
    // EXPECTs, so this runs even when one of them fails.
    if (before)
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
