#include "NavGrid.h"

#include <algorithm>
#include <cmath>
#include <queue>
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
    const std::size_t count = m_Blocked.size();
    m_Cost.assign(count, -1.f);
    m_From.assign(count, -1);
    const engine::Vec2 goalCenter = _Goal.Center();
    const auto heuristic = [&](int _Cell)
    {
        // Distance to the goal box, in cells.
        const engine::Vec2 p = CenterOf(_Cell);
        const engine::Vec2 d = glm::max(glm::max(_Goal.m_Min - p, p - _Goal.m_Max), engine::Vec2(0.f));
        return glm::length(d) / m_Cell;
    };
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    const int start = CellOf(_From);
    m_Cost[static_cast<std::size_t>(start)] = 0.f;
    open.emplace(heuristic(start), start);
    int reached = -1;
    while (!open.empty() && reached < 0)
    {
        const auto [score, cell] = open.top();
        open.pop();
        const float cost = m_Cost[static_cast<std::size_t>(cell)];
        if (score > cost + heuristic(cell) + 1e-3f)
            continue;
        const engine::Vec2 at = CenterOf(cell);
        if (_Goal.Contains(at) && IsFree(cell % m_Width, cell / m_Width))
        {
            reached = cell;
            break;
        }
        const int cx = cell % m_Width;
        const int cz = cell / m_Width;
        // From a blocked cell (the start inside a zone) any neighbour may be taken, so that the walk
        // can leave it; from a free cell only free ones, without cutting corners.
        const bool escaping = !IsFree(cx, cz);
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const int nx = cx + dx;
                const int nz = cz + dz;
                if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= m_Width || nz >= m_Height)
                    continue;
                if (!escaping &&
                    (!IsFree(nx, nz) || (dx != 0 && dz != 0 && (!IsFree(nx, cz) || !IsFree(cx, nz)))))
                    continue;
                const int next = nz * m_Width + nx;
                // Blocked cells cost dearly, so that a walk out of one takes the shortest way out.
                const float step = ((dx != 0 && dz != 0) ? c_Diagonal : 1.f) + (IsFree(nx, nz) ? 0.f : 50.f);
                float& known = m_Cost[static_cast<std::size_t>(next)];
                if (known >= 0.f && known <= cost + step)
                    continue;
                known = cost + step;
                m_From[static_cast<std::size_t>(next)] = cell;
                open.emplace(known + heuristic(next), next);
            }
    }
    if (reached < 0)
        return false;
    for (int cell = reached; cell != start && cell >= 0; cell = m_From[static_cast<std::size_t>(cell)])
        _Path.push_back(CenterOf(cell));
    std::reverse(_Path.begin(), _Path.end());
    // End as near the goal's centre as the free cells around the one reached allow.
    if (!_Path.empty() && _Goal.Contains(goalCenter) && !IsBlocked(goalCenter) &&
        IsClear(_Path.back(), goalCenter))
        _Path.back() = goalCenter;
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
    std::vector<engine::Vec2> legs;
    engine::Vec2 at = _From;
    std::size_t i = 0;
    while (i < _Path.size())
    {
        // The farthest waypoint still in a straight line of sight.
        std::size_t far = i;
        while (far + 1 < _Path.size() && IsClear(at, _Path[far + 1]))
            ++far;
        legs.push_back(_Path[far]);
        at = _Path[far];
        i = far + 1;
    }
    _Path = std::move(legs);
}
