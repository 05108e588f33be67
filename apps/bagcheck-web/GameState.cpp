/*
 * Turns the running scene into one JSON string, read afresh from the live objects at each query.
 * Describe gathers it: the helpers in the unnamed namespace walk the scene's draw list, buttons,
 * drop zones and belts, while the managers and the player are reached through their Instance
 * pointers, which may be null. The verdicts are the exception, since they are events and not
 * state: the constructor subscribes to them and they pile up in m_Verdicts for as long as the
 * object lives.
 */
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
#include "game/stations/ConveyorBelt.h"
#include "game/stations/DropZone.h"
#include "render/UIDrawList.h"

#include <nlohmann/json.hpp>

namespace
{
// Below this the renderer's blending leaves a text invisible.
constexpr float c_VisibleAlpha = 0.05f;

// Reads the renderer's own draw list rather than the text components, so the answer follows what
// gets drawn. Layers placed in the world are left out, as are texts that are empty or too faint to
// see, and the draw list's order is kept.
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

// _Height is the canvas height in device pixels and _PixelScale the device pixels per CSS pixel,
// by which both coordinates are divided.
nlohmann::json Buttons(const engine::Scene& _Scene, int _Height, double _PixelScale)
{
    nlohmann::json buttons = nlohmann::json::array();
    for (const engine::Button* button : _Scene.FindObjectsOfType<engine::Button>())
    {
        const auto* rect = button->GetEntity().GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
        // A button without a rectangle or a canvas has no place on screen, and one that is not
        // interactable now would ignore the tap.
        if (!canvas || !button->IsInteractableNow())
            continue;
        // Screen y counts up from the bottom while the page counts down from the top, so y is
        // flipped before scaling. With a height of 1920 and a scale of 2, the pixel (540, 320)
        // becomes x = 270 and y = (1920 - 320) / 2 = 800.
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

// Finds the belt by the identity of its drop zone; null means that no belt owns the zone. The
// strings are literals, so the pointer stays valid.
const char* BeltOf(const engine::Scene& _Scene, const DropZone& _Zone)
{
    for (const ConveyorBelt* belt : _Scene.FindObjectsOfType<ConveyorBelt>())
        if (belt->m_DropZone.Get() == &_Zone)
            return belt->m_GoodLuggage ? "send" : "refuse";
    return nullptr;
}

// Where the piece in the avatar's hands could be put down now (x, z), and which belt that is, if one.
nlohmann::json Drops(const engine::Scene& _Scene)
{
    nlohmann::json drops = nlohmann::json::array();
    const Player* player = Player::Instance();
    // Empty hands, or no player yet, give an empty array and not null, so a reader can loop over
    // it without a check.
    if (!player || !player->IsHoldingALuggage())
        return drops;
    for (DropZone* zone : _Scene.FindObjectsOfType<DropZone>())
    {
        const engine::Collider* volume = zone->GetEntity().GetComponent<engine::Collider>();
        if (!volume || !volume->IsActiveAndEnabled() || !zone->CanDropLuggage(player->GetCurrLuggageId()))
            continue;
        const engine::Vec3 at = zone->GetEntity().GetPosition();
        // Null must be turned into a JSON null by hand, because a JSON string cannot be built from
        // a null char pointer.
        const char* belt = BeltOf(_Scene, *zone);
        drops.push_back(
            {{"x", at.x}, {"z", at.z}, {"belt", belt ? nlohmann::json(belt) : nlohmann::json(nullptr)}});
    }
    return drops;
}

// The switch has no default, so a compiler can warn when an enumerator is added without a name
// here.
const char* ResultName(LuggageManager::LuggageResult _Result)
{
    switch (_Result)
    {
    case LuggageManager::LuggageResult::LUGGAGE_OK_SEND:
        return "OK_SEND";
    case LuggageManager::LuggageResult::LUGGAGE_NOTOK_SEND:
        return "NOTOK_SEND";
    case LuggageManager::LuggageResult::LUGGAGE_OK_NOTSEND:
        return "OK_NOTSEND";
    case LuggageManager::LuggageResult::LUGGAGE_NOTOK_NOTSEND:
        return "NOTOK_NOTSEND";
    }
    return "UNKNOWN";
}

nlohmann::json Avatar()
{
    const Player* player = Player::Instance();
    // Becomes a JSON null, which tells a missing player from one standing at the origin.
    if (!player)
        return nullptr;
    const engine::Vec3 position = player->GetEntity().GetPosition();
    return {
        {"x", position.x}, {"y", position.y}, {"z", position.z}, {"holding", player->IsHoldingALuggage()}};
}
} // namespace

GameState::GameState()
{
    // The callback holds this object's address, so the object must not move or be copied while
    // subscribed.
    m_VerdictId = LuggageManager::onLuggageSend.Subscribe(
        [this](int, int, LuggageManager::LuggageResult _Result) { m_Verdicts.push_back(_Result); });
}

GameState::~GameState()
{
    // The event is static and can outlive this object; a callback left behind would write into a
    // dead vector.
    LuggageManager::onLuggageSend.Unsubscribe(m_VerdictId);
}

nlohmann::json GameState::Verdicts() const
{
    nlohmann::json verdicts = nlohmann::json::array();
    for (const LuggageManager::LuggageResult result : m_Verdicts)
        verdicts.push_back(ResultName(result));
    return verdicts;
}

std::string GameState::Describe(const engine::Scene& _Scene, const engine::IKeyValueStore& _Store,
                                int _Height, double _PixelScale) const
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
        {"offers", Offers(_Scene)},
        {"drops", Drops(_Scene)},
        {"verdicts", Verdicts()}};
    // A text with broken UTF-8 must not stop the query.
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
