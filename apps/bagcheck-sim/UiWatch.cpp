#include "UiWatch.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIGroup.h"

#include <cstring>

namespace
{
// FNV-1a over the values mixed in, one 64-bit word at a time.
class Fingerprint
{
public:
    void Mix(std::uint64_t _Value) { m_Hash = (m_Hash ^ _Value) * 0x100000001b3ull; }
    void Mix(const void* _Pointer)
    {
        Mix(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(_Pointer)));
    }
    void Mix(float _Value)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &_Value, sizeof bits);
        Mix(static_cast<std::uint64_t>(bits));
    }
    std::uint64_t Get() const { return m_Hash; }

private:
    std::uint64_t m_Hash = 0xcbf29ce484222325ull;
};

std::uint64_t Bits(bool _A, bool _B = false, bool _C = false, bool _D = false)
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
    const unsigned long long version =
        m_Scene.GetTypesVersion<engine::Canvas, engine::UIGroup, engine::Graphic, engine::Button>();
    if (version != m_Generation || m_Scene.GetLoadCount() != m_LoadCount)
    {
        Collect();
        m_Generation = version;
        m_LoadCount = m_Scene.GetLoadCount();
    }
    Fingerprint print;
    print.Mix(static_cast<std::uint64_t>(m_Generation));
    print.Mix(static_cast<std::uint64_t>(m_LoadCount));
    print.Mix(m_Scene.GetInput().GetScreenSize().x);
    print.Mix(m_Scene.GetInput().GetScreenSize().y);
    for (const engine::Canvas* canvas : m_Canvases)
        print.Mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(canvas->m_SortOrder)) << 1 |
                  Bits(canvas->IsEnabled()));
    for (const engine::UIGroup* group : m_Groups)
        print.Mix(
            Bits(group->IsEnabled(), group->m_Alpha > 0.f, group->m_BlocksInput, group->m_Interactable));
    for (const engine::Graphic* graphic : m_Graphics)
        print.Mix(Bits(graphic->IsEnabled(), graphic->m_RaycastTarget));
    for (const engine::Button* button : m_Buttons)
        print.Mix(Bits(button->IsEnabled(), button->m_Interactable));
    m_Stamp = print.Get();
    m_Fresh = true;
    return m_Stamp;
}
