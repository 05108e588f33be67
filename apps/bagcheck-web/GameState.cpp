#include "GameState.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/store/IKeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/FSMManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/AirportManager.h"
#include "game/economy/GoldManager.h"
#include "game/player/Player.h"
#include "game/stations/DropZone.h"
#include "render/UIDrawList.h"

#include <nlohmann/json.hpp>

namespace
{
// Below this the renderer's blending leaves a text invisible.
constexpr float c_VisibleAlpha = 0.05f;

nlohmann::json Texts(const engine::Scene& _Scene)
{
    nlohmann::json texts = nlohmann::json::array();
    for (const render::UILayer& layer : render::UIDrawList::Build(_Scene))
        for (const render::UIDrawItem& item : layer.m_Items)
            if (!layer.m_InWorld && item.m_Kind == render::UIDrawItem::Kind::TEXT &&
                item.m_Color.a >= c_VisibleAlpha && !item.m_Text.empty())
                texts.push_back(item.m_Text);
    return texts;
}

nlohmann::json Buttons(const engine::Scene& _Scene, int _Height, double _PixelScale)
{
    nlohmann::json buttons = nlohmann::json::array();
    for (const engine::Button* button : _Scene.FindObjectsOfType<engine::Button>())
    {
        const auto* rect = button->GetEntity().GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
        if (!canvas || !button->IsInteractableNow())
            continue;
        const engine::Vec2 pixel = canvas->CanvasToScreen(rect->GetCanvasRect().GetCenter());
        buttons.push_back({{"operation", button->m_OnClick.GetOperation()},
                           {"x", pixel.x / _PixelScale},
                           {"y", (static_cast<float>(_Height) - pixel.y) / _PixelScale}});
    }
    return buttons;
}

// Where a piece waits that the avatar could take now, on the ground (x, z).
nlohmann::json Offers(const engine::Scene& _Scene)
{
    nlohmann::json offers = nlohmann::json::array();
    for (const DropZone* zone : _Scene.FindObjectsOfType<DropZone>())
    {
        const engine::Collider* volume = zone->GetEntity().GetComponent<engine::Collider>();
        if (!volume || !volume->IsActiveAndEnabled() || !zone->HasLuggage() || !zone->CanTakeLuggage() ||
            zone->m_IsDropping)
            continue;
        const engine::Vec3 at = zone->GetEntity().GetPosition();
        offers.push_back({{"x", at.x}, {"z", at.z}});
    }
    return offers;
}

nlohmann::json Avatar()
{
    const Player* player = Player::Instance();
    if (!player)
        return nullptr;
    const engine::Vec3 position = player->GetEntity().GetPosition();
    return {
        {"x", position.x}, {"y", position.y}, {"z", position.z}, {"holding", player->IsHoldingALuggage()}};
}
} // namespace

std::string GameState::Describe(const engine::Scene& _Scene, const engine::IKeyValueStore& _Store,
                                int _Height, double _PixelScale)
{
    const FSMManager* fsm = FSMManager::Instance();
    const SaveManager* save = SaveManager::Instance();
    const GoldManager* gold = GoldManager::Instance();
    const AirportManager* airport = AirportManager::Instance();
    const int storedDay = _Store.GetInt(SaveManager::c_LevelSaveKey, 1);
    const int storedGold = _Store.GetInt(SaveManager::c_GoldSaveKey, 0);
    const nlohmann::json state = {
        {"frame", _Scene.GetTime().GetFrameCount()},
        {"phase", fsm ? nlohmann::json(GamePhaseName(fsm->CurrentPhase())) : nlohmann::json(nullptr)},
        {"day", save ? save->GetLevel() : storedDay},
        {"gold", gold ? gold->GetGoldAmount() : storedGold},
        {"airport",
         airport ? airport->GetCurrAirportLvl() : _Store.GetInt(SaveManager::c_AirportLvlSaveKey, 0)},
        {"stored", {{"day", storedDay}, {"gold", storedGold}}},
        {"player", Avatar()},
        {"texts", Texts(_Scene)},
        {"buttons", Buttons(_Scene, _Height, _PixelScale)},
        {"offers", Offers(_Scene)}};
    // A text with broken UTF-8 must not stop the query.
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
