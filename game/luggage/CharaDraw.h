#pragma once

namespace engine
{
class Random;
}

// The draws that several kinds of characteristic share. Static functions only: no state.
class CharaDraw
{
public:
    CharaDraw() = delete;

    // Uniform among the indices 0 .. _Count - 1 other than _Excluded: the ascending list of those
    // indices, then a position in it drawn in [0, length). With nothing else to take (a list of one),
    // the one index there is comes back, so the caller still gets a valid index.
    static int IndexOtherThan(engine::Random& _Random, int _Count, int _Excluded);
};
