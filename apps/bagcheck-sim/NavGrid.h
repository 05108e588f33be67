#pragma once

#include "engine/math/MathTypes.h"

#include <cstdint>
#include <vector>

// A walking planner on the ground plane (x, z): a grid of cells blocked by boxes, searched with A*
// from a point to any free cell inside a goal box, the result shortened to straight legs.
class NavGrid
{
public:
    // A box on the ground: x and z of the world.
    struct Box
    {
        engine::Vec2 m_Min{0.f, 0.f};
        engine::Vec2 m_Max{0.f, 0.f};

        bool Contains(engine::Vec2 _Point) const
        {
            return _Point.x >= m_Min.x && _Point.x <= m_Max.x && _Point.y >= m_Min.y && _Point.y <= m_Max.y;
        }
        Box Grown(float _By) const { return {m_Min - engine::Vec2(_By), m_Max + engine::Vec2(_By)}; }
        engine::Vec2 Center() const { return (m_Min + m_Max) * 0.5f; }
    };

    // Clears the grid over _Area with square cells of _Cell units; every cell starts free.
    void Reset(const Box& _Area, float _Cell);
    void Block(const Box& _Box);

    // The waypoints from _From (excluded) to a free point inside _Goal: the first free cell of the goal
    // reached, or the goal's centre when it is free and in sight of that cell. Empty when _From is a
    // free point of _Goal. A start in a blocked cell may walk out through blocked cells. False when no
    // free cell of the goal can be reached.
    bool FindPath(engine::Vec2 _From, const Box& _Goal, std::vector<engine::Vec2>& _Path);

    bool IsBlocked(engine::Vec2 _Point) const;
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

private:
    // A cell's state. The grid keeps a ring of OUTSIDE cells round it, so that a neighbour needs no
    // bounds test.
    enum CellState : std::uint8_t
    {
        FREE = 0,
        BLOCKED = 1,
        OUTSIDE = 2,
    };
    // Search scratch of one cell. Its fields count only when the stamp is the current search's, which
    // spares clearing them. The score is the one of the cell's latest entry in the open queue.
    struct Node
    {
        std::uint32_t m_Stamp;
        float m_Cost;
        float m_Score;
        int m_From;
    };
    // Per column (or row) of a search: the distance from the cell centres to the goal box along that
    // axis, and whether the centres lie within the goal's extent on it.
    struct Axis
    {
        float m_Gap;
        bool m_InGoal;
    };

    // Cells are indexed in the ringed grid, whose order is the plain grid's row-major order.
    int CellOf(engine::Vec2 _Point) const;
    int CellAt(int _X, int _Z) const { return (_Z + 1) * m_Stride + _X + 1; }
    // The inverse of CellAt.
    void ColumnRowOf(int _Cell, int& _X, int& _Z) const
    {
        _Z = _Cell / m_Stride - 1;
        _X = _Cell - (_Z + 1) * m_Stride - 1;
    }
    engine::Vec2 CenterOf(int _Cell) const;
    // A straight walk between two points crosses no blocked cell.
    bool IsClear(engine::Vec2 _From, engine::Vec2 _To) const;
    void Shorten(engine::Vec2 _From, std::vector<engine::Vec2>& _Path) const;

    void PrepareSearch(const Box& _Goal);
    bool Search(int _Start, int& _Reached);
    void Relax(int _Next, float _Cost, float _Step, int _Cell, int _X, int _Z);
    void Push(std::uint64_t _Key);
    // Puts _Key in the hole at _At, moving it up past greater parents.
    void Rise(std::size_t _At, std::uint64_t _Key);
    std::uint64_t Pop();

    Box m_Area;
    float m_Cell = 0.25f;
    int m_Width = 0;
    int m_Height = 0;
    int m_Stride = 2;
    std::vector<std::uint8_t> m_Cells;
    // Kept between searches (and only ever grown), so that none allocates once the grid has its size.
    std::vector<Node> m_Nodes;
    std::vector<Axis> m_Columns;
    std::vector<Axis> m_Rows;
    std::uint32_t m_Search = 0;
    // A 4-ary min-heap of (score bits, cell): scores are never negative, so their bits order as they do.
    std::vector<std::uint64_t> m_Open;
};
