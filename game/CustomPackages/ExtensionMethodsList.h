#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

// In-place operations on a list of any element type. A null list, or indices that do not fit, are
// refused with one error line and leave the list as it was.
namespace ExtensionMethodsList
{

namespace Detail
{
// The index to name when one of _Indices does not fit a list of _Count: the largest when it is not
// below the count, otherwise a negative one; none when all fit.
std::optional<int> OffendingIndex(std::initializer_list<int> _Indices, std::size_t _Count);
// Logs _Prefix + "7 > 5" (or "-1 < 0" for a negative index).
void LogOutOfRange(std::string_view _Prefix, int _Index, std::size_t _Count);
void LogReversedRun(int _FirstIndex, int _LastIndex);
void LogOverlappingRuns(int _BaseFirst, int _BaseLast, int _DestFirst, int _DestLast);
void LogError(std::string_view _Text);
} // namespace Detail

template <class T> void Swap(std::vector<T>* _List, int _FirstIndex, int _SecondIndex)
{
    if (_List == nullptr)
    {
        Detail::LogError("Can't swap indexes, the list is null");
        return;
    }
    if (std::optional<int> bad = Detail::OffendingIndex({_FirstIndex, _SecondIndex}, _List->size()))
    {
        Detail::LogOutOfRange("Can't swap indexes, the list is out of range : ", *bad, _List->size());
        return;
    }
    std::iter_swap(_List->begin() + _FirstIndex, _List->begin() + _SecondIndex);
}

// Swaps every position in turn with any position, drawn by _RangeDraw(0, count): a callable
// int(int _Min, int _Max) giving a uniform integer in [_Min, _Max), like the engine's random source.
template <class T, class Draw> void Shuffle(std::vector<T>* _List, Draw&& _RangeDraw)
{
    if (_List == nullptr)
    {
        Detail::LogError("Can't shuffle, the list is null");
        return;
    }
    const int count = static_cast<int>(_List->size());
    for (int i = 0; i < count; ++i)
    {
        const int other = _RangeDraw(0, count);
        std::iter_swap(_List->begin() + i, _List->begin() + other);
    }
}

// Rotates the list: a positive offset brings the last _Offset elements to the front, a negative one
// sends the first -_Offset elements to the end. The offset must stay below the count, so an empty
// list is refused even for 0.
template <class T> void Shift(std::vector<T>* _List, int _Offset)
{
    if (_List == nullptr)
    {
        Detail::LogError("Can't shift, the list is null");
        return;
    }
    const long long count = static_cast<long long>(_List->size());
    const long long amount = _Offset < 0 ? -static_cast<long long>(_Offset) : _Offset;
    if (amount >= count)
    {
        Detail::LogError("Can't shift, the list does not have enough elements");
        return;
    }
    const auto first = _List->begin();
    const auto middle = _Offset > 0 ? _List->end() - amount : first + amount;
    std::rotate(first, middle, _List->end());
}

// Exchanges the run _BaseFirstIndex.._BaseSecondIndex with the run _DestFirstIndex.._DestSecondIndex,
// both ends included, whichever of the two comes first in the list. The runs may differ in length:
// the elements between them move so the list keeps its size, e.g. [a b c d e f] with the runs 0..0
// and 3..5 gives [d e f b c a]. Exchanging a run with itself changes nothing. Refused (one error, list
// unchanged), in this order: an index not below the count; a run whose first index is after its last;
// two different runs that share an element, since no exchange of those keeps every element once.
template <class T>
void SwapRange(std::vector<T>* _List, int _BaseFirstIndex, int _BaseSecondIndex, int _DestFirstIndex,
               int _DestSecondIndex)
{
    if (_List == nullptr)
    {
        Detail::LogError("Can't swap index range, the list is null");
        return;
    }
    if (std::optional<int> bad = Detail::OffendingIndex(
            {_BaseFirstIndex, _BaseSecondIndex, _DestFirstIndex, _DestSecondIndex}, _List->size()))
    {
        Detail::LogOutOfRange("Can't swap index range, the list is out of range : ", *bad, _List->size());
        return;
    }
    if (_BaseFirstIndex > _BaseSecondIndex || _DestFirstIndex > _DestSecondIndex)
    {
        const bool baseReversed = _BaseFirstIndex > _BaseSecondIndex;
        Detail::LogReversedRun(baseReversed ? _BaseFirstIndex : _DestFirstIndex,
                               baseReversed ? _BaseSecondIndex : _DestSecondIndex);
        return;
    }
    if (_BaseFirstIndex == _DestFirstIndex && _BaseSecondIndex == _DestSecondIndex)
        return;
    if (_BaseFirstIndex <= _DestSecondIndex && _DestFirstIndex <= _BaseSecondIndex)
    {
        Detail::LogOverlappingRuns(_BaseFirstIndex, _BaseSecondIndex, _DestFirstIndex, _DestSecondIndex);
        return;
    }
    const bool baseFirst = _BaseFirstIndex < _DestFirstIndex;
    const int leftFirst = baseFirst ? _BaseFirstIndex : _DestFirstIndex;
    const int leftLength = (baseFirst ? _BaseSecondIndex : _DestSecondIndex) - leftFirst + 1;
    const int rightFirst = baseFirst ? _DestFirstIndex : _BaseFirstIndex;
    const int rightLast = baseFirst ? _DestSecondIndex : _BaseSecondIndex;
    const int rightLength = rightLast - rightFirst + 1;

    // left, middle, right -> right, left, middle -> right, middle, left
    const auto begin = _List->begin();
    std::rotate(begin + leftFirst, begin + rightFirst, begin + rightLast + 1);
    std::rotate(begin + leftFirst + rightLength, begin + leftFirst + rightLength + leftLength,
                begin + rightLast + 1);
}

} // namespace ExtensionMethodsList
