/*
 * Runs the list helpers Shift, Swap, SwapRange and Shuffle over tables of cases and checks both
 * the resulting list and the log. The tests on real lists build one from a string of letters,
 * start a LogCapture, make one call and compare. A refused call must leave the list as it was and
 * log its error, so an empty m_Error marks a case that has to succeed. Shuffle takes its random
 * numbers from a scripted function, which makes its result predictable.
 */
#include "game/CustomPackages/ExtensionMethodsList.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using engine::LogCapture;
using engine::LogLevel;

// One letter becomes one element, so the cases can write lists as plain strings, and an empty
// string gives an empty list.
std::vector<char> Chars(const std::string& _Text)
{
    return std::vector<char>(_Text.begin(), _Text.end());
}

// The refused cases log exactly one error; the accepted ones log nothing at all.
void ExpectLogged(const LogCapture& _Log, const std::string& _Error)
{
    if (_Error.empty())
        EXPECT_TRUE(_Log.Lines().empty());
    else
    {
        // This count is not limited to errors, so an extra line of another level fails the case as
        // well.
        EXPECT_EQ(_Log.Lines().size(), 1u);
        EXPECT_EQ(_Log.Texts(LogLevel::ERROR), std::vector<std::string>{_Error});
    }
}

// Hands out the scripted results in order and records what it was asked.
class ScriptedDraw
{
public:
    explicit ScriptedDraw(std::vector<int> _Results) : m_Results(std::move(_Results)) {}

    int operator()(int _Min, int _Max)
    {
        m_Calls.emplace_back(_Min, _Max);
        // The call just recorded gives the index, so the first call reads result 0. A draw beyond
        // the end of the script makes at() throw, which fails the test.
        return m_Results.at(m_Calls.size() - 1);
    }

    std::vector<int> m_Results;
    // The test reads this after Shuffle returns, so Shuffle has to call the test's own object and
    // not a copy of it.
    std::vector<std::pair<int, int>> m_Calls;
};

// ---- Shift

struct ShiftCase
{
    std::string m_List;
    // Positive moves the elements towards the end of the list, negative towards the front; what
    // falls off one end comes back at the other.
    int m_Offset;
    std::string m_Expected;
    std::string m_Error;
};

// GoogleTest prints a case with this operator when it reports it. It has to be in the same
// namespace as the struct to be found.
std::ostream& operator<<(std::ostream& _Out, const ShiftCase& _Case)
{
    return _Out << "[" << _Case.m_List << "] by " << _Case.m_Offset;
}

class ShiftTest : public testing::TestWithParam<ShiftCase>
{
};

TEST_P(ShiftTest, RotatesOrRefuses)
{
    const ShiftCase& c = GetParam();
    std::vector<char> list = Chars(c.m_List);
    // Has to exist before the call, or the error logged there is missed.
    LogCapture log;

    ExtensionMethodsList::Shift(&list, c.m_Offset);

    EXPECT_EQ(list, Chars(c.m_Expected));
    ExpectLogged(log, c.m_Error);
}

const std::string c_NotEnough = "Can't shift, the list does not have enough elements";

// By 2, "a" goes from index 0 to 2 and "de" wraps to the front. The offset's magnitude must be
// below the count: 5 on five elements is refused although a full turn would change nothing, and an
// empty list refuses even 0. The lowest int has no positive counterpart, so this case catches a
// range check that simply negates the offset.
INSTANTIATE_TEST_SUITE_P(
    ExtensionMethodsList, ShiftTest,
    testing::Values(ShiftCase{"abcde", 2, "deabc", ""}, ShiftCase{"abcde", -2, "cdeab", ""},
                    ShiftCase{"abcde", 4, "bcdea", ""}, ShiftCase{"abcde", -4, "eabcd", ""},
                    ShiftCase{"abcde", 0, "abcde", ""}, ShiftCase{"abcde", 5, "abcde", c_NotEnough},
                    ShiftCase{"abcde", -5, "abcde", c_NotEnough},
                    ShiftCase{"abcde", -2147483647 - 1, "abcde", c_NotEnough},
                    ShiftCase{"", 0, "", c_NotEnough}, ShiftCase{"", 2, "", c_NotEnough},
                    ShiftCase{"", -2, "", c_NotEnough}));

// ---- Swap

struct SwapCase
{
    std::string m_List;
    int m_First;
    int m_Second;
    std::string m_Expected;
    std::string m_Error;
};

std::ostream& operator<<(std::ostream& _Out, const SwapCase& _Case)
{
    return _Out << "[" << _Case.m_List << "] " << _Case.m_First << " <-> " << _Case.m_Second;
}

class SwapTest : public testing::TestWithParam<SwapCase>
{
};

TEST_P(SwapTest, ExchangesOrRefuses)
{
    const SwapCase& c = GetParam();
    std::vector<char> list = Chars(c.m_List);
    LogCapture log;

    ExtensionMethodsList::Swap(&list, c.m_First, c.m_Second);

    EXPECT_EQ(list, Chars(c.m_Expected));
    ExpectLogged(log, c.m_Error);
}

const std::string c_SwapRange = "Can't swap indexes, the list is out of range : ";

// The message pairs the offending index with the count, or with 0 when it is negative, whichever
// argument it came from: (2, 7) and (7, 2) both report 7. An index equal to the count is already
// out of range. Swapping an index with itself is accepted and changes nothing.
INSTANTIATE_TEST_SUITE_P(ExtensionMethodsList, SwapTest,
                         testing::Values(SwapCase{"abcde", 1, 3, "adcbe", ""},
                                         SwapCase{"abcde", 3, 1, "adcbe", ""},
                                         SwapCase{"abcde", 0, 4, "ebcda", ""},
                                         SwapCase{"abcde", 2, 2, "abcde", ""},
                                         SwapCase{"abcde", 2, 7, "abcde", c_SwapRange + "7 > 5"},
                                         SwapCase{"abcde", 7, 2, "abcde", c_SwapRange + "7 > 5"},
                                         SwapCase{"abcde", 5, 0, "abcde", c_SwapRange + "5 > 5"},
                                         SwapCase{"abcde", -1, 2, "abcde", c_SwapRange + "-1 < 0"},
                                         SwapCase{"", 0, 0, "", c_SwapRange + "0 > 0"}));

// ---- SwapRange

struct SwapRangeCase
{
    // Both ends of a range are inclusive, so 2..2 is a single element.
    int m_BaseFirst;
    int m_BaseSecond;
    int m_DestFirst;
    int m_DestSecond;
    std::string m_Expected;
    std::string m_Error;
};

std::ostream& operator<<(std::ostream& _Out, const SwapRangeCase& _Case)
{
    return _Out << _Case.m_BaseFirst << ".." << _Case.m_BaseSecond << " <-> " << _Case.m_DestFirst << ".."
                << _Case.m_DestSecond;
}

class SwapRangeTest : public testing::TestWithParam<SwapRangeCase>
{
};

TEST_P(SwapRangeTest, ExchangesRunsOrRefuses)
{
    const SwapRangeCase& c = GetParam();
    std::vector<char> list = Chars("abcdefg");
    LogCapture log;

    ExtensionMethodsList::SwapRange(&list, c.m_BaseFirst, c.m_BaseSecond, c.m_DestFirst, c.m_DestSecond);

    EXPECT_EQ(list, Chars(c.m_Expected));
    ExpectLogged(log, c.m_Error);
}

const std::string c_RangeOut = "Can't swap index range, the list is out of range : ";
const std::string c_Reversed = "Can't swap index range, a range starts after its end : ";
const std::string c_Overlap = "Can't swap index range, the ranges overlap : ";

// The runs may differ in length and come in either order; the elements between them then move
// along. For 0..1 and 4..6, "ab" and "efg" trade places around "cd", giving "efgcdab". Adjacent
// runs are fine, and a range exchanged with itself is accepted rather than reported as an overlap.
INSTANTIATE_TEST_SUITE_P(
    Exchanged, SwapRangeTest,
    testing::Values(SwapRangeCase{2, 2, 5, 5, "abfdecg", ""}, SwapRangeCase{0, 2, 3, 5, "defabcg", ""},
                    SwapRangeCase{0, 1, 4, 6, "efgcdab", ""}, SwapRangeCase{4, 6, 0, 1, "efgcdab", ""},
                    SwapRangeCase{1, 1, 2, 4, "acdebfg", ""}, SwapRangeCase{6, 6, 0, 5, "gabcdef", ""},
                    SwapRangeCase{0, 0, 6, 6, "gbcdefa", ""}, SwapRangeCase{1, 3, 1, 3, "abcdefg", ""}));

// The bounds are checked before the direction: 9..1 is both out of range and reversed, and reports
// the range. As the ends are inclusive, [2, 4] and [4, 6] share element 4 and count as
// overlapping. The prefix has to differ from the one above because both belong to the same suite.
INSTANTIATE_TEST_SUITE_P(
    Refused, SwapRangeTest,
    testing::Values(SwapRangeCase{0, 1, 5, 7, "abcdefg", c_RangeOut + "7 > 7"},
                    SwapRangeCase{9, 1, 2, 3, "abcdefg", c_RangeOut + "9 > 7"},
                    SwapRangeCase{-1, 0, 2, 3, "abcdefg", c_RangeOut + "-1 < 0"},
                    SwapRangeCase{3, 1, 5, 6, "abcdefg", c_Reversed + "3 > 1"},
                    SwapRangeCase{0, 0, 6, 5, "abcdefg", c_Reversed + "6 > 5"},
                    SwapRangeCase{1, 3, 2, 4, "abcdefg", c_Overlap + "[1, 3] and [2, 4]"},
                    SwapRangeCase{0, 5, 2, 3, "abcdefg", c_Overlap + "[0, 5] and [2, 3]"},
                    SwapRangeCase{2, 4, 4, 6, "abcdefg", c_Overlap + "[2, 4] and [4, 6]"}));

TEST(ExtensionMethodsList, SwapRangeMovesElementsThatCannotBeCopied)
{
    // A unique_ptr can only be moved, so an implementation that copies elements would not compile
    // here.
    std::vector<std::unique_ptr<int>> list;
    for (int i = 0; i < 5; ++i)
        list.push_back(std::make_unique<int>(i));

    ExtensionMethodsList::SwapRange(&list, 0, 1, 3, 3);

    std::vector<int> values;
    for (const std::unique_ptr<int>& item : list)
        values.push_back(*item);
    // Elements 0 and 1 trade places with element 3, while 2 stays between them.
    EXPECT_EQ(values, (std::vector<int>{3, 2, 0, 1, 4}));
}

// ---- Shuffle

struct ShuffleCase
{
    std::string m_List;
    // One drawn index for each position of the list, in order.
    std::vector<int> m_Draws;
    std::string m_Expected;
};

std::ostream& operator<<(std::ostream& _Out, const ShuffleCase& _Case)
{
    return _Out << "[" << _Case.m_List << "]";
}

class ShuffleTest : public testing::TestWithParam<ShuffleCase>
{
};

TEST_P(ShuffleTest, SwapsEachPositionWithAnyDrawnPosition)
{
    const ShuffleCase& c = GetParam();
    std::vector<char> list = Chars(c.m_List);
    ScriptedDraw draw(c.m_Draws);
    LogCapture log;

    ExtensionMethodsList::Shuffle(&list, draw);

    EXPECT_EQ(list, Chars(c.m_Expected));
    const int count = static_cast<int>(c.m_List.size());
    // Each position draws once, and always over the whole list, not just over the part still to be
    // visited. The upper bound passed is the count, while the scripted results stay below it.
    EXPECT_EQ(draw.m_Calls, (std::vector<std::pair<int, int>>(c.m_List.size(), {0, count})));
    EXPECT_TRUE(log.Lines().empty());
}

// Step i swaps position i with the drawn one. For "abcd" with 2, 0, 3, 3 the list goes "cbad",
// "bcad", "bcda", and the last step swaps position 3 with itself.
INSTANTIATE_TEST_SUITE_P(ExtensionMethodsList, ShuffleTest,
                         testing::Values(ShuffleCase{"", {}, ""}, ShuffleCase{"a", {0}, "a"},
                                         ShuffleCase{"abcd", {2, 0, 3, 3}, "bcda"},
                                         ShuffleCase{"abcde", {4, 4, 4, 4, 4}, "eabcd"},
                                         ShuffleCase{"abcde", {1, 2, 3, 4, 0}, "acdeb"}));

// ---- Absent lists

struct NullCase
{
    std::string m_Name;
    // The typed parameter turns the plain nullptr passed by the test into a pointer to a list of
    // int, so the helpers know the element type.
    std::function<void(std::vector<int>*)> m_Call;
    std::string m_Error;
};

std::ostream& operator<<(std::ostream& _Out, const NullCase& _Case)
{
    return _Out << _Case.m_Name;
}

class NullListTest : public testing::TestWithParam<NullCase>
{
};

TEST_P(NullListTest, LogsItsMessage)
{
    LogCapture log;
    GetParam().m_Call(nullptr);
    ExpectLogged(log, GetParam().m_Error);
}

INSTANTIATE_TEST_SUITE_P(
    ExtensionMethodsList, NullListTest,
    testing::Values(NullCase{"Swap", [](std::vector<int>* _List) { ExtensionMethodsList::Swap(_List, 0, 1); },
                             "Can't swap indexes, the list is null"},
                    NullCase{"Shuffle",
                             [](std::vector<int>* _List)
                             {
                                 ExtensionMethodsList::Shuffle(_List,
                                                               [](int, int)
                                                               {
                                                                   // Does not stop the lambda, which therefore still
                                                                   // needs to return an int.
                                                                   ADD_FAILURE()
                                                                       << "an absent list draws nothing";
                                                                   return 0;
                                                               });
                             },
                             "Can't shuffle, the list is null"},
                    NullCase{"Shift", [](std::vector<int>* _List) { ExtensionMethodsList::Shift(_List, 1); },
                             "Can't shift, the list is null"},
                    NullCase{"SwapRange",
                             [](std::vector<int>* _List)
                             { ExtensionMethodsList::SwapRange(_List, 0, 0, 1, 1); },
                             "Can't swap index range, the list is null"}));

} // namespace
