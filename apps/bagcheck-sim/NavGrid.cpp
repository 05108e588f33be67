#include "NavGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr float c_Diagonal = 1.41421356f;
}

void NavGrid::Reset(const Box& _Area, float _Cell)
{
    m_Area = _Area;
    m_Cell = _Cell;
    m_Width = std::max(1, static_cast<int>(std::ceil((_Area.m_Max.x - _Area.m_Min.x) / _Cell)));
    m_Height = std::max(1, static_cast<int>(std::ceil((_Area.m_Max.y - _Area.m_Min.y) / _Cell)));
    m_Blocked.assign(static_cast<std::size_t>(m_Width * m_Height), 0);
}

void NavGrid::Block(const Box& _Box)
{
    // Every cell whose centre lies in the box.
    const int x0 = std::max(0, static_cast<int>(std::ceil((_Box.m_Min.x - m_Area.m_Min.x) / m_Cell - 0.5f)));
    const int x1 =
        std::min(m_Width - 1, static_cast<int>(std::floor((_Box.m_Max.x - m_Area.m_Min.x) / m_Cell - 0.5f)));
    const int z0 = std::max(0, static_cast<int>(std::ceil((_Box.m_Min.y - m_Area.m_Min.y) / m_Cell - 0.5f)));
    const int z1 =
        std::min(m_Height - 1, static_cast<int>(std::floor((_Box.m_Max.y - m_Area.m_Min.y) / m_Cell - 0.5f)));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            m_Blocked[static_cast<std::size_t>(z * m_Width + x)] = 1;
}

int NavGrid::CellOf(engine::Vec2 _Point) const
{
    const int x = std::clamp(static_cast<int>((_Point.x - m_Area.m_Min.x) / m_Cell), 0, m_Width - 1);
    const int z = std::clamp(static_cast<int>((_Point.y - m_Area.m_Min.y) / m_Cell), 0, m_Height - 1);
    return z * m_Width + x;
}

engine::Vec2 NavGrid::CenterOf(int _Cell) const
{
    return m_Area.m_Min + engine::Vec2((static_cast<float>(_Cell % m_Width) + 0.5f) * m_Cell,
                                       (static_cast<float>(_Cell / m_Width) + 0.5f) * m_Cell);
}

bool NavGrid::IsFree(int _X, int _Z) const
{
    return _X >= 0 && _Z >= 0 && _X < m_Width && _Z < m_Height &&
           m_Blocked[static_cast<std::size_t>(_Z * m_Width + _X)] == 0;
}

bool NavGrid::IsBlocked(engine::Vec2 _Point) const
{
    const int cell = CellOf(_Point);
    return m_Blocked[static_cast<std::size_t>(cell)] != 0;
}

bool NavGrid::FindPath(engine::Vec2 _From, const Box& _Goal, std::vector<engine::Vec2>& _Path)
{
    _Path.clear();
    if (_Goal.Contains(_From) && !IsBlocked(_From))
        return true;
    // Nothing in the way: one straight leg, without a search.
    const engine::Vec2 centre = _Goal.Center();
    if (_Goal.Contains(centre) && m_Area.Contains(centre) && !IsBlocked(_From) && !IsBlocked(centre) &&
        IsClear(_From, centre))
    {
        _Path.push_back(centre);
        return true;
    }
    const std::size_t count = m_Blocked.size();
    if (m_Stamp.size() != count)
    {
        m_Cost.assign(count, 0.f);
        m_From.assign(count, -1);
        m_Stamp.assign(count, 0);
        m_Heuristic.assign(count, 0.f);
        m_HeuristicStamp.assign(count, 0);
        m_Search = 0;
    }
    if (++m_Search == 0)
    {
        std::fill(m_Stamp.begin(), m_Stamp.end(), 0);
        std::fill(m_HeuristicStamp.begin(), m_HeuristicStamp.end(), 0);
        m_Search = 1;
    }
    const std::uint32_t search = m_Search;
    // Distance to the goal box, in cells; worked out once per cell and search.
    const auto heuristic = [&](int _X, int _Z)
    {
        const std::size_t at = static_cast<std::size_t>(_Z * m_Width + _X);
        if (m_HeuristicStamp[at] == search)
            return m_Heuristic[at];
        const engine::Vec2 p = m_Area.m_Min + engine::Vec2((static_cast<float>(_X) + 0.5f) * m_Cell,
                                                           (static_cast<float>(_Z) + 0.5f) * m_Cell);
        const engine::Vec2 d = glm::max(glm::max(_Goal.m_Min - p, p - _Goal.m_Max), engine::Vec2(0.f));
        m_HeuristicStamp[at] = search;
        m_Heuristic[at] = glm::length(d) / m_Cell;
        return m_Heuristic[at];
    };
    // The cheapest first; the same order as a priority queue of (score, cell) pairs.
    const auto later = [](const Open& _A, const Open& _B)
    { return _A.m_Score > _B.m_Score || (_A.m_Score == _B.m_Score && _A.m_Cell > _B.m_Cell); };
    const auto free = [this](int _Cell) { return m_Blocked[static_cast<std::size_t>(_Cell)] == 0; };
    m_Open.clear();
    const int start = CellOf(_From);
    m_Stamp[static_cast<std::size_t>(start)] = search;
    m_Cost[static_cast<std::size_t>(start)] = 0.f;
    m_From[static_cast<std::size_t>(start)] = -1;
    m_Open.push_back({heuristic(start % m_Width, start / m_Width), start});
    int reached = -1;
    while (!m_Open.empty())
    {
        std::pop_heap(m_Open.begin(), m_Open.end(), later);
        const Open top = m_Open.back();
        m_Open.pop_back();
        const int cell = top.m_Cell;
        const int cx = cell % m_Width;
        const int cz = cell / m_Width;
        const float cost = m_Cost[static_cast<std::size_t>(cell)];
        if (top.m_Score > cost + heuristic(cx, cz) + 1e-3f)
            continue;
        const bool cellFree = free(cell);
        if (cellFree && _Goal.Contains(CenterOf(cell)))
        {
            reached = cell;
            break;
        }
        // From a blocked cell (the start inside a zone) any neighbour may be taken, so that the walk
        // can leave it; from a free cell only free ones, without cutting corners.
        const bool escaping = !cellFree;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const int nx = cx + dx;
                const int nz = cz + dz;
                if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= m_Width || nz >= m_Height)
                    continue;
                const int next = nz * m_Width + nx;
                const bool nextFree = free(next);
                if (!escaping && (!nextFree || (dx != 0 && dz != 0 &&
                                                (!free(cz * m_Width + nx) || !free(nz * m_Width + cx)))))
                    continue;
                // Blocked cells cost dearly, so that a walk out of one takes the shortest way out.
                const float step = ((dx != 0 && dz != 0) ? c_Diagonal : 1.f) + (nextFree ? 0.f : 50.f);
                const std::size_t at = static_cast<std::size_t>(next);
                if (m_Stamp[at] == search && m_Cost[at] <= cost + step)
                    continue;
                m_Stamp[at] = search;
                m_Cost[at] = cost + step;
                m_From[at] = cell;
                m_Open.push_back({m_Cost[at] + heuristic(nx, nz), next});
                std::push_heap(m_Open.begin(), m_Open.end(), later);
            }
    }
    if (reached < 0)
        return false;
    for (int cell = reached; cell != start && cell >= 0; cell = m_From[static_cast<std::size_t>(cell)])
        _Path.push_back(CenterOf(cell));
    std::reverse(_Path.begin(), _Path.end());
    // End as near the goal's centre as the free cells around the one reached allow.
    if (!_Path.empty() && _Goal.Contains(centre) && !IsBlocked(centre) && IsClear(_Path.back(), centre))
        _Path.back() = centre;
    Shorten(_From, _Path);
    return true;
}

bool NavGrid::IsClear(engine::Vec2 _From, engine::Vec2 _To) const
{
    const float length = glm::length(_To - _From);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (m_Cell * 0.5f))));
    for (int i = 1; i <= steps; ++i)
        if (IsBlocked(_From + (_To - _From) * (static_cast<float>(i) / static_cast<float>(steps))))
            return false;
    return true;
}

void NavGrid::Shorten(engine::Vec2 _From, std::vector<engine::Vec2>& _Path) const
{
    // In place: the legs kept never outnumber the waypoints read.
    std::size_t kept = 0;
    engine::Vec2 at = _From;
    std::size_t i = 0;
    while (i < _Path.size())
    {
        // The farthest waypoint still in a straight line of sight.
        std::size_t far = i;
        while (far + 1 < _Path.size() && IsClear(at, _Path[far + 1]))
            ++far;
        at = _Path[far];
        _Path[kept++] = at;
        i = far + 1;
    }
    _Path.resize(kept);
}
