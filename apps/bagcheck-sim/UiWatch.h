#pragma once

#include <cstdint>
#include <vector>

namespace engine
{
class Button;
class Canvas;
class Graphic;
class Scene;
class UIGroup;
} // namespace engine

// A stamp of what the pointer can hit and tap: it moves whenever the canvases, groups, drawn elements
// or buttons of the scene, or the switches the pointer's tests read, change. While it stays the same, a
// raycast or a button search gives what it gave before (short of an element sliding across the screen),
// so the bot asks the interface again only once it moved.
class UiWatch
{
public:
    explicit UiWatch(engine::Scene& _Scene) : m_Scene(_Scene) {}

    // The stamp as it stands; worked out once per frame.
    std::uint64_t GetStamp();
    // A frame went by: the next GetStamp looks at the scene again.
    void NextFrame() { m_Fresh = false; }

private:
    // Lists the interface's parts again.
    void Collect();

    engine::Scene& m_Scene;
    bool m_Fresh = false;
    // Moves each time the switches differ from the last ones seen.
    std::uint64_t m_Stamp = 0;
    std::vector<std::uint32_t> m_Seen;
    std::vector<std::uint32_t> m_Switches;
    // The parts as they were at m_Version, the version of their types: valid as long as it stays.
    unsigned long long m_Version = 0;
    int m_LoadCount = -1;
    std::vector<engine::Canvas*> m_Canvases;
    std::vector<engine::UIGroup*> m_Groups;
    std::vector<engine::Graphic*> m_Graphics;
    std::vector<engine::Button*> m_Buttons;
};
