/*
 * Checks that ListContainer::ToString joins its optional list with a comma and a space inside
 * square brackets, and that an absent list prints the same as an empty one.
 */
#include "game/CustomPackages/ListContainer.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

struct ToStringCase
{
    std::optional<std::vector<std::string>> m_DataList;
    std::string m_Expected;
};

std::ostream& operator<<(std::ostream& _Out, const ToStringCase& _Case)
{
    return _Out << _Case.m_Expected;
}

class ListContainerToString : public testing::TestWithParam<ToStringCase>
{
};

TEST_P(ListContainerToString, JoinsItemsBetweenBrackets)
{
    ListContainer container;
    container.dataList = GetParam().m_DataList;
    EXPECT_EQ(container.ToString(), GetParam().m_Expected);
}

// An empty item is not skipped and keeps its separator: the items "" and "x y" give "[, x y]",
// with nothing before the comma.
INSTANTIATE_TEST_SUITE_P(ListContainer, ListContainerToString,
                         testing::Values(ToStringCase{std::nullopt, "[]"},
                                         ToStringCase{std::vector<std::string>{}, "[]"},
                                         ToStringCase{std::vector<std::string>{"a"}, "[a]"},
                                         ToStringCase{std::vector<std::string>{"a", "b", "c"}, "[a, b, c]"},
                                         ToStringCase{std::vector<std::string>{"", "x y"}, "[, x y]"}));

} // namespace
