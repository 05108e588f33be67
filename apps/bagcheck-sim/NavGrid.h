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
    int CellOf(engine::Vec2 _Point) const;
    engine::Vec2 CenterOf(int _Cell) const;
    bool IsFree(int _X, int _Z) const;
    // A straight walk between two points crosses no blocked cell.
    bool IsClear(engine::Vec2 _From, engine::Vec2 _To) const;
    void Shorten(engine::Vec2 _From, std::vector<engine::Vec2>& _Path) const;

    Box m_Area;
    float m_Cell = 0.25f;
    int m_Width = 0;
    int m_Height = 0;
    std::vector<std::uint8_t> m_Blocked;
    // Search scratch, kept between searches so that none allocates once the grid has its size. A cell's
    // cost and origin count only when its stamp is the current search's, which spares clearing them.
    struct Open
    {
        float m_Score;
        int m_Cell;
    };
    std::vector<float> m_Cost;
    std::vector<int> m_From;
    std::vector<std::uint32_t> m_Stamp;
    std::vector<float> m_Heuristic;
    std::vector<std::uint32_t> m_HeuristicStamp;
    std::uint32_t m_Search = 0;
    std::vector<Open> m_Open;
};
