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

// A fingerprint of what the pointer can hit and tap: the canvases, groups, drawn elements and buttons
// of the scene with the switches the pointer's tests read. While it stays the same, a raycast or a
// button search gives what it gave before (short of an element sliding across the screen), so the bot
// asks the interface again only once it changed.
class UiWatch
{
public:
    explicit UiWatch(engine::Scene& _Scene) : m_Scene(_Scene) {}

    // The fingerprint as it stands; worked out once per frame.
    std::uint64_t GetStamp();
    // A frame went by: the next GetStamp looks at the scene again.
    void NextFrame() { m_Fresh = false; }

private:
    // Lists the interface's parts again.
    void Collect();

    engine::Scene& m_Scene;
    bool m_Fresh = false;
    std::uint64_t m_Stamp = 0;
    // The parts as they were at m_Generation, the version of their types: valid as long as it stays.
    unsigned long long m_Generation = 0;
    int m_LoadCount = -1;
    std::vector<engine::Canvas*> m_Canvases;
    std::vector<engine::UIGroup*> m_Groups;
    std::vector<engine::Graphic*> m_Graphics;
    std::vector<engine::Button*> m_Buttons;
};
