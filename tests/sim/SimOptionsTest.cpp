/*
 * Checks how command line words become a SimOptions. Most tests hand Parse a list of strings and a
 * fresh SimOptions: an empty result means the list was accepted and the fields can be read, while
 * a value in it is the message for the user. One test starts the built program instead, to see
 * that a refusal reaches its exit code and its error output. Accepted and refused values sit close
 * together, so moving a limit in the parser shows up here.
 */
#include "SimOptions.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

TEST(SimOptionsTest, DefaultsAreThoseOfTheUsage)
{
    SimOptions options;
    // Parse returns the problem, if there is one, so false means accepted. An empty list must
    // leave the fields as SimOptions sets them.
    ASSERT_FALSE(SimOptions::Parse({}, options));
    EXPECT_EQ(options.m_Days, 10);
    EXPECT_EQ(options.m_Seed, 1u);
    EXPECT_DOUBLE_EQ(options.m_Dt, 1.0 / 60.0);
    EXPECT_EQ(options.m_ScreenWidth, 1080);
    EXPECT_EQ(options.m_ScreenHeight, 1920);
    EXPECT_DOUBLE_EQ(options.m_Accuracy, 0.9);
    EXPECT_TRUE(options.m_Store.empty());
    // Unset is kept apart from zero, because --seconds 0 is a real limit that ends a run after its
    // first frame.
    EXPECT_FALSE(options.m_Seconds.has_value());
    EXPECT_FALSE(options.m_Report);
    EXPECT_FALSE(options.m_Careless);
}

TEST(SimOptionsTest, ReadsEveryOption)
{
    SimOptions options;
    // The values differ from the defaults tested above, so an option that was skipped would show.
    // --report stands before another option and --debug-day ends the list, so neither flag may
    // take a following word as its value.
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
    // Stops the test here when the value is unset, since the next line dereferences it.
    ASSERT_TRUE(options.m_Seconds.has_value());
    EXPECT_DOUBLE_EQ(*options.m_Seconds, 12.5);
    EXPECT_TRUE(options.m_DebugDay);
}

TEST(SimOptionsTest, CarelessIsAFlagBesideTheOthers)
{
    SimOptions options;
    // The flag comes first on purpose: if it took the next word as a value, --days would be
    // swallowed and the day count would not become 3.
    ASSERT_FALSE(SimOptions::Parse({"--careless", "--days", "3"}, options));
    EXPECT_TRUE(options.m_Careless);
    EXPECT_EQ(options.m_Days, 3);
}

// Each line is refused with a message that names the option.
TEST(SimOptionsTest, RefusesBadInputWithAMessage)
{
    // Several of these sit just past a limit or slip through a simple check. 18446744073709551616
    // is 2^64, one more than a 64-bit seed can hold; 0.0009 is just under the smallest step of
    // 0.001; nan compares false with both ends of a range, so testing for "too small" or "too
    // large" does not catch it. 0x1920 splits at the x into a width of 0. The last case pairs two
    // options that are refused together.
    const std::vector<std::vector<std::string>> cases = {{"--days", "0"},
                                                         {"--days", "-3"},
                                                         {"--days", "2.5"},
                                                         {"--days"},
                                                         {"--seed", "x"},
                                                         {"--dt", "0"},
                                                         {"--dt", "2"},
                                                         {"--dt", "nan"},
                                                         {"--dt", "1e-300"},
                                                         {"--dt", "0.0009"},
                                                         {"--seed", "1e30"},
                                                         {"--seed", "inf"},
                                                         {"--seed", "1.5"},
                                                         {"--seed", "-1"},
                                                         {"--seed", "18446744073709551616"},
                                                         {"--store", "/dev/null"},
                                                         {"--store", "/tmp"},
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
        // The message is dereferenced below, so an accepted case must end the test here; the cases
        // after it are then not tried.
        ASSERT_TRUE(problem.has_value()) << args.front();
        EXPECT_NE(problem->find(args.front() == "--flow" ? "--flow" : args.front()), std::string::npos)
            << *problem;
    }
}

// The edges of each range are taken as they stand, and a store may be a file yet to be made.
TEST(SimOptionsTest, TakesTheEdgesOfEachRange)
{
    struct Case
    {
        std::vector<std::string> m_Args;
        // A predicate for each case, because the cases look at different fields of different
        // types.
        std::function<bool(const SimOptions&)> m_Holds;
    };
    // 18446744073709551615 is 2^64 - 1, the same value as ~0ull with every bit set. Comparing
    // 0.001 with == asks that the parser yield the very double the compiler makes of that literal.
    // The last path lies in a folder that need not exist: Parse has to keep the text as given.
    const Case cases[] = {
        {{"--dt", "0.001"}, [](const SimOptions& _O) { return _O.m_Dt == 0.001; }},
        {{"--dt", "1"}, [](const SimOptions& _O) { return _O.m_Dt == 1.0; }},
        {{"--seed", "18446744073709551615"}, [](const SimOptions& _O) { return _O.m_Seed == ~0ull; }},
        {{"--seed", "0"}, [](const SimOptions& _O) { return _O.m_Seed == 0; }},
        {{"--store", ":memory:"}, [](const SimOptions& _O) { return _O.m_Store == ":memory:"; }},
        {{"--store", "/tmp/bagcheck-no-such-folder/progress.db"},
         [](const SimOptions& _O) { return _O.m_Store == "/tmp/bagcheck-no-such-folder/progress.db"; }},
    };
    for (const Case& each : cases)
    {
        SimOptions options;
        const auto problem = SimOptions::Parse(each.m_Args, options);
        // An expectation rather than an assertion, so one refused edge does not hide the results
        // of the others.
        EXPECT_FALSE(problem.has_value()) << each.m_Args[1] << ": " << problem.value_or("");
        EXPECT_TRUE(each.m_Holds(options)) << each.m_Args[0] << " " << each.m_Args[1];
    }
}

// A refused value is named with what the option takes.
TEST(SimOptionsTest, SaysWhatABadValueShouldBe)
{
    SimOptions options;
    // 1e-300 is finite and above zero, so only the lower limit of 0.001 can refuse it. The whole
    // message is compared, so changing its wording or the range means changing this test too.
    const auto problem = SimOptions::Parse({"--dt", "1e-300"}, options);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(*problem, "bad value for --dt: '1e-300' (expected seconds from 0.001 to 1)");
}

// The program itself stops on each with exit code 2 and the one line that says why.
TEST(SimOptionsTest, TheProgramExitsWithCodeTwoAndOneLine)
{
    // Each case must be an option with a value, since the loop reads args[1].
    const std::vector<std::vector<std::string>> cases = {
        {"--dt", "1e-300"}, {"--store", "/dev/null"}, {"--seed", "1.5"}, {"--store", ""}, {"--days", "x"}};
    for (const auto& args : cases)
    {
        // Were the value taken, the run would stop after its first frame rather than play on.
        std::vector<std::string> line = {"--seconds", "0"};
        // The bad pair goes after --seconds 0, so the parser has already accepted one option when
        // it meets the refused one.
        line.insert(line.end(), args.begin(), args.end());
        const ProgramRun run(BAGCHECK_SIM, line);
        EXPECT_EQ(run.Code(), 2) << args[0] << " " << args[1];
        EXPECT_EQ(run.ErrorLines(), 1) << run.Errors();
        EXPECT_NE(run.Errors().find("bagcheck-sim: bad value for " + args[0]), std::string::npos)
            << run.Errors();
    }
}

TEST(SimOptionsTest, TheUsageListsEveryOption)
{
    // Looks only for each name somewhere in the text, so the usage can be reworded or reordered
    // freely.
    const std::string usage = SimOptions::Usage();
    for (const char* option :
         {"--days", "--seed", "--dt", "--screen", "--store", "--accuracy", "--script", "--events", "--report",
          "--plot", "--seconds", "--debug-day", "--flow", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
