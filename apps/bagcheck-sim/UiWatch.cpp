#include "UiWatch.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIGroup.h"

#include <cstring>

namespace
{
std::uint32_t Bits(bool _A, bool _B = false, bool _C = false, bool _D = false)
{
    return (_A ? 1u : 0u) | (_B ? 2u : 0u) | (_C ? 4u : 0u) | (_D ? 8u : 0u);
}
} // namespace

void UiWatch::Collect()
{
    // The scene's own type scans, kept per tree change and shared with the game's lookups, instead of a
    // walk of our own. They hold every active element, so also some the pointer never reaches (outside
    // any canvas): a change there only makes the bot look again for nothing.
    m_Canvases = m_Scene.FindObjectsOfType<engine::Canvas>();
    m_Groups = m_Scene.FindObjectsOfType<engine::UIGroup>();
    m_Graphics = m_Scene.FindObjectsOfType<engine::Graphic>();
    m_Buttons = m_Scene.FindObjectsOfType<engine::Button>();
}

std::uint64_t UiWatch::GetStamp()
{
    if (m_Fresh)
        return m_Stamp;
    m_Fresh = true;
    const unsigned long long version =
        m_Scene.GetTypesVersion<engine::Canvas, engine::UIGroup, engine::Graphic, engine::Button>();
    bool changed = false;
    if (version != m_Version || m_Scene.GetLoadCount() != m_LoadCount)
    {
        Collect();
        m_Version = version;
        m_LoadCount = m_Scene.GetLoadCount();
        changed = true;
    }
    // The switches read into a list and compared with the last one: no hash to collide, and a plain
    // compare is cheaper than mixing each value in turn.
    m_Switches.clear();
    const engine::Vec2 screen = m_Scene.GetInput().GetScreenSize();
    m_Switches.push_back(static_cast<std::uint32_t>(screen.x));
    m_Switches.push_back(static_cast<std::uint32_t>(screen.y));
    for (const engine::Canvas* canvas : m_Canvases)
    {
        m_Switches.push_back(static_cast<std::uint32_t>(canvas->m_SortOrder));
        m_Switches.push_back(Bits(canvas->IsEnabled()));
    }
    for (const engine::UIGroup* group : m_Groups)
        m_Switches.push_back(
            Bits(group->IsEnabled(), group->m_Alpha > 0.f, group->m_BlocksInput, group->m_Interactable));
    for (const engine::Graphic* graphic : m_Graphics)
        m_Switches.push_back(Bits(graphic->IsEnabled(), graphic->m_RaycastTarget));
    for (const engine::Button* button : m_Buttons)
        m_Switches.push_back(Bits(button->IsEnabled(), button->m_Interactable));
    if (changed || m_Switches != m_Seen)
    {
        m_Seen.swap(m_Switches);
        ++m_Stamp;
    }
    return m_Stamp;
}
