/*
 * Answers the bot's questions about the scene, partly from caches and partly by looking afresh.
 * Buttons and tagged trigger volumes come from handle lists that Survey fills, and the lookups
 * that read those lists call Survey first. Stations sit in a separate list that FindStations
 * rebuilds, so FindStation finds nothing until that has run. Belts and drop zones are scanned for
 * at each call, while rules, tutorial and gold are read from their managers and the store. Offers
 * is the shared test behind the searches for a piece to take.
 */
#include "BotEyes.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/store/IKeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycaster.h"
#include "game/core/GameManager.h"
#include "game/economy/NeedCurrency.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/LuggageManager.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJLine.h"
#include "game/stations/ConveyorBelt.h"
#include "game/stations/DisplayDestination.h"
#include "game/stations/DisplayDrug.h"
#include "game/stations/DisplayHeat.h"
#include "game/stations/DisplaySize.h"
#include "game/stations/DisplayWeapon.h"
#include "game/stations/DisplayWeight.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoData.h"
#include "game/tutorial/TutoManager.h"

#include <climits>
#include <cstdlib>

namespace
{
// The buttons and volumes of the scene are looked for again this often.
constexpr double c_SurveySeconds = 0.5;

// Accepts plain digits only: "250" gives 250, while "x2", "-5" and "1 000" give -1. That leaves -1
// free to mean no price, as digits alone can't make a negative number.
int ParsePrice(const std::string& _Text)
{
    // Nine digits make at most 999999999, which fits a 32-bit int, so the conversion below can't
    // overflow.
    if (_Text.empty() || _Text.size() > 9 || _Text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atoi(_Text.c_str());
}
} // namespace

engine::Collider* BotEyes::VolumeOf(DropZone* _Zone)
{
    return _Zone ? _Zone->GetEntity().GetComponent<engine::Collider>() : nullptr;
}

bool BotEyes::IsShown(DropZone* _Zone)
{
    engine::Collider* volume = VolumeOf(_Zone);
    return volume && volume->IsActiveAndEnabled();
}

bool BotEyes::Offers(const DropZone* _Zone)
{
    // The null test comes first because the later terms dereference the zone. The cast is there
    // only because IsShown takes a non-const pointer. A zone still marked as dropping offers
    // nothing, even if it already holds a piece.
    return _Zone && IsShown(const_cast<DropZone*>(_Zone)) && _Zone->HasLuggage() && _Zone->CanTakeLuggage() &&
           !_Zone->m_IsDropping;
}

engine::Vec2 BotEyes::GroundOf(const DropZone& _Zone)
{
    const engine::Vec3 at = _Zone.GetEntity().GetPosition();
    // Height is dropped, so distances are measured along the floor: a zone at (3, 1, 7) becomes
    // (3, 7).
    return {at.x, at.z};
}

void BotEyes::Survey()
{
    const double now = m_Scene.GetTime().GetTimeExact();
    // A negative time, set at the start and by LookAgain, skips this wait. Otherwise, after a
    // survey at 10.0 s, calls before 10.5 s return here, which keeps it cheap for each lookup to
    // call Survey.
    if (m_SurveyAt >= 0.0 && now - m_SurveyAt < c_SurveySeconds)
        return;
    // Stamped before the version test, so an unchanged scene also waits another half second before
    // it is checked again.
    m_SurveyAt = now;
    // What the scans find changes only with a change to a button or a collider.
    const unsigned long long version = m_Scene.GetTypesVersion<engine::Button, engine::Collider>();
    // LookAgain doesn't get past this test: with the same version and load count the lists are
    // kept. The survey count then stays put too, and Bot::TapScreens relies on that to skip a
    // search that has already failed.
    if (version == m_SurveyVersion && m_Scene.GetLoadCount() == m_SurveyLoad)
        return;
    m_SurveyVersion = version;
    m_SurveyLoad = m_Scene.GetLoadCount();
    ++m_SurveyCount;
    m_Buttons.clear();
    for (engine::Button* button : m_Scene.FindObjectsOfType<engine::Button>())
        m_Buttons.emplace_back(button);
    m_Volumes.clear();
    for (engine::Collider* collider : m_Scene.FindObjectsOfType<engine::Collider>())
        if (collider->IsTrigger())
        {
            const std::string& tag = collider->GetEntity().GetTag();
            // Volumes are stored whether active or not, so the readers test for activity
            // themselves at the time of asking.
            if (tag == "NeedCurrency" || tag == "UpgradeLine")
                m_Volumes.emplace_back(collider);
        }
}

bool BotEyes::IsUncovered(const engine::Button& _Button) const
{
    const auto* rect = _Button.GetEntity().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas)
        return false;
    // Only the centre of the button is probed, so one covered just at its edge still counts as
    // uncovered.
    const engine::Graphic* hit =
        engine::UIRaycaster::Raycast(m_Scene, canvas->CanvasToScreen(rect->GetCanvasRect().GetCenter()));
    // The graphic hit may be a child of the button, such as its label, so the search climbs the
    // parents until it meets the button. Hitting nothing counts as covered.
    for (const engine::Entity* at = hit ? &hit->GetEntity() : nullptr; at; at = at->GetParent())
        if (at == &_Button.GetEntity())
            return true;
    return false;
}

engine::Button* BotEyes::FindButton(const std::string& _Operation, bool _Interactable)
{
    Survey();
    for (const engine::Handle<engine::Button>& handle : m_Buttons)
    {
        // Handles are resolved at each use, since a button may have gone since the last survey.
        engine::Button* button = handle.Get();
        // A button under another screen's is out of reach until that screen goes.
        if (button && button->m_OnClick.GetOperation() == _Operation &&
            (!_Interactable || (button->IsInteractableNow() && IsUncovered(*button))))
            return button;
    }
    return nullptr;
}

const engine::Collider* BotEyes::FindVolume(const std::string& _Tag)
{
    Survey();
    for (const engine::Handle<engine::Collider>& handle : m_Volumes)
    {
        const engine::Collider* volume = handle.Get();
        if (volume && volume->IsActiveAndEnabled() && volume->GetEntity().GetTag() == _Tag)
            return volume;
    }
    return nullptr;
}

std::vector<engine::Collider*> BotEyes::ActiveVolumes()
{
    Survey();
    std::vector<engine::Collider*> volumes;
    for (const engine::Handle<engine::Collider>& handle : m_Volumes)
        if (engine::Collider* volume = handle.Get(); volume && volume->IsActiveAndEnabled())
            volumes.push_back(volume);
    return volumes;
}

// The keys must match those of the day's rules, because Bot::PlanMachines looks stations up by
// rule key. Weapon and heat machines return the piece at a second zone; the other four give it
// back in the zone where it was put down.
void BotEyes::FindStations()
{
    m_Stations.clear();
    const auto add = [this](const char* _Key, DropZone* _In, DropZone* _Out) {
        m_Stations.push_back({_Key, engine::Handle<DropZone>(_In), engine::Handle<DropZone>(_Out)});
    };
    for (DisplayWeapon* each : m_Scene.FindObjectsOfType<DisplayWeapon>())
        add("Chara_Weapon", each->m_DropZone.Get(), each->m_TargetZone.Get());
    for (DisplayHeat* each : m_Scene.FindObjectsOfType<DisplayHeat>())
        add("Chara_Heat", each->m_DropZone.Get(), each->m_TargetZone.Get());
    for (DisplaySize* each : m_Scene.FindObjectsOfType<DisplaySize>())
        add("Chara_Size", each->m_DropZone.Get(), each->m_DropZone.Get());
    for (DisplayWeight* each : m_Scene.FindObjectsOfType<DisplayWeight>())
        add("Chara_Weight", each->m_DropZone.Get(), each->m_DropZone.Get());
    for (DisplayDrug* each : m_Scene.FindObjectsOfType<DisplayDrug>())
        add("Chara_Drugs", each->m_DropZone.Get(), each->m_DropZone.Get());
    for (DisplayDestination* each : m_Scene.FindObjectsOfType<DisplayDestination>())
        add("Chara_Dest", each->m_DropZone.Get(), each->m_DropZone.Get());
}

BotEyes::Station* BotEyes::FindStation(const std::string& _Key)
{
    // Stations whose entry zone is gone are passed over. If two share a key, the first one found
    // wins.
    for (Station& station : m_Stations)
        if (station.m_Key == _Key && station.m_In)
            return &station;
    return nullptr;
}

DropZone* BotEyes::Belt(bool _Send) const
{
    for (const ConveyorBelt* belt : m_Scene.FindObjectsOfType<ConveyorBelt>())
        if (belt->m_GoodLuggage == _Send)
            return belt->m_DropZone.Get();
    return nullptr;
}

DropZone* BotEyes::FindOffered(int _Piece) const
{
    for (DropZone* zone : m_Scene.FindObjectsOfType<DropZone>())
        if (zone->m_LuggageId == _Piece && Offers(zone))
            return zone;
    return nullptr;
}

DropZone* BotEyes::FindLeftPiece() const
{
    // A zone beneath a PNJLine holds a passenger's piece still waiting at its line, so it doesn't
    // count as left behind.
    for (DropZone* zone : m_Scene.FindObjectsOfType<DropZone>())
        if (Offers(zone) && !zone->GetEntity().GetComponentInParent<PNJLine>())
            return zone;
    return nullptr;
}

DropZone* BotEyes::NearestOffer(bool _OnlyFirstLine, engine::Vec2 _At) const
{
    const LineManager* lines = LineManager::Instance();
    if (!lines)
        return nullptr;
    DropZone* best = nullptr;
    float bestDistance = 0.f;
    for (const auto& [index, line] : lines->GetLines())
    {
        DropZone* zone = line ? line->m_DropZone.Get() : nullptr;
        if ((_OnlyFirstLine && index != 0) || !Offers(zone))
            continue;
        const float distance = glm::length(GroundOf(*zone) - _At);
        // The first offer is taken whatever its distance, then only a strictly nearer one replaces
        // it: distances 4, 2.5 and 2.5 pick the second zone.
        if (!best || distance < bestDistance)
        {
            best = zone;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<engine::Collider*> BotEyes::ShownZones() const
{
    std::vector<engine::Collider*> volumes;
    for (DropZone* zone : m_Scene.FindObjectsOfType<DropZone>())
        if (engine::Collider* volume = VolumeOf(zone); volume && volume->IsActiveAndEnabled())
            volumes.push_back(volume);
    return volumes;
}

// One failed rule is enough to refuse the piece, and so is a characteristic that the piece lacks.
// With no rules, or without either manager, it passes.
bool BotEyes::PassesTheDay(int _Piece) const
{
    const LuggageManager* luggages = LuggageManager::Instance();
    const GameManager* game = GameManager::Instance();
    if (!luggages || !game)
        return true;
    const RuleMap& chara = luggages->GetLuggageChara(_Piece);
    for (const auto& [key, rule] : game->GetRules())
    {
        const LuggageChara* own = chara.Find(key);
        if (!own || !rule->Evaluate(*own))
            return false;
    }
    return true;
}

// Returns the step's TutoData::Step value, not its index in the list; Bot compares it with the
// enum's names.
int BotEyes::TutoStep() const
{
    const TutoManager* tuto = TutoManager::Instance();
    if (!tuto || !tuto->IsTutoOnGoing() || !tuto->GetCurrentTuto())
        return -1;
    const auto& steps = tuto->GetCurrentTuto()->m_TutoSteps;
    const int index = tuto->GetCurrentStep();
    return index >= 0 && index < static_cast<int>(steps.size()) ? static_cast<int>(steps[index].m_Step) : -1;
}

std::string BotEyes::TutoMachine() const
{
    const TutoManager* tuto = TutoManager::Instance();
    // A step of 0 or more proves that the manager and the current tutorial exist and that the
    // index is in range, so the next line uses them without checks.
    if (TutoStep() < 0)
        return {};
    const auto& step = tuto->GetCurrentTuto()->m_TutoSteps[static_cast<std::size_t>(tuto->GetCurrentStep())];
    return step.m_LinkMachine ? step.m_LinkMachine->m_SaveKey : std::string();
}

int BotEyes::Gold() const
{
    const engine::IKeyValueStore* store = m_Scene.GetStore();
    return store ? store->GetInt("Gold", 0) : 0;
}

int BotEyes::AirportRemaining()
{
    // FindVolume skips inactive volumes, so a hidden airport zone gives INT_MAX as well.
    const engine::Collider* volume = FindVolume("NeedCurrency");
    const NeedCurrency* need = volume ? volume->GetEntity().GetComponentInParent<NeedCurrency>() : nullptr;
    return need ? need->GetRemCount() : INT_MAX;
}

int BotEyes::ReadPrice(const engine::Button& _Button)
{
    // The price is the one number on the button, or on its card.
    const engine::Entity* parent = _Button.GetEntity().GetParent();
    // The button's own texts are tried before those of its parent, so a number on the button wins
    // over one elsewhere on the card. With texts "Speed", "Lv 2" and "150", the first two fail to
    // parse and 150 is returned.
    for (const engine::Entity* holder : {static_cast<const engine::Entity*>(&_Button.GetEntity()), parent})
    {
        if (!holder)
            continue;
        for (const engine::Text* text : holder->GetComponentsInChildren<engine::Text>())
        {
            const int price = ParsePrice(text->m_Text);
            if (price >= 0)
                return price;
        }
    }
    return -1;
}
