#pragma once

#include <optional>
#include <string>
#include <vector>

// A printable list of strings; an absent list and an empty one both print as "[]".
struct ListContainer
{
    std::optional<std::vector<std::string>> dataList;

    // "[a, b, c]"
    std::string ToString() const;
};
