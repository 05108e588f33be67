/*
 * Holds the parts of the list operations that do not depend on the element type: the index check,
 * which only reports the offending index, and the error lines, which the templates log before they
 * return with the list untouched.
 */
#include "game/CustomPackages/ExtensionMethodsList.h"

#include "engine/core/Log.h"

#include <string>

namespace ExtensionMethodsList::Detail
{

std::optional<int> OffendingIndex(std::initializer_list<int> _Indices, std::size_t _Count)
{
    // _Indices must not be empty, since std::max needs at least one value.
    const int largest = std::max(_Indices);
    // The sign test comes first because a negative index cast to size_t would turn huge. For a
    // count of 5, {-1, 7} gives 7 and {-1, 2} gives -1.
    if (largest >= 0 && static_cast<std::size_t>(largest) >= _Count)
        return largest;
    const int smallest = std::min(_Indices);
    if (smallest < 0)
        return smallest;
    return std::nullopt;
}

void LogOutOfRange(std::string_view _Prefix, int _Index, std::size_t _Count)
{
    std::string text(_Prefix);
    text += std::to_string(_Index);
    text += _Index < 0 ? " < 0" : " > " + std::to_string(_Count);
    engine::Log::Error(text);
}

void LogReversedRun(int _FirstIndex, int _LastIndex)
{
    engine::Log::Error("Can't swap index range, a range starts after its end : " +
                       std::to_string(_FirstIndex) + " > " + std::to_string(_LastIndex));
}

void LogOverlappingRuns(int _BaseFirst, int _BaseLast, int _DestFirst, int _DestLast)
{
    engine::Log::Error("Can't swap index range, the ranges overlap : [" + std::to_string(_BaseFirst) + ", " +
                       std::to_string(_BaseLast) + "] and [" + std::to_string(_DestFirst) + ", " +
                       std::to_string(_DestLast) + "]");
}

void LogError(std::string_view _Text)
{
    engine::Log::Error(_Text);
}

} // namespace ExtensionMethodsList::Detail
