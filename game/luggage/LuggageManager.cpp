/*
 * Builds pieces of luggage, hands them out and judges the belt the player chose for them. Each
 * maker instantiates the template, fills a RuleMap with cloned characteristics, notes the model
 * that the shape selects, and ends in Finish, which registers the piece under its id and queues it
 * to be given. GetLuggage(bool) takes pieces off that queue while the id map keeps them, so
 * placing, dropping and judging still find them by id. Awake has to run before the first piece is
 * made, because it clears both containers.
 */
#include "game/luggage/LuggageManager.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/LuggageShape.h"
#include "game/luggage/RuleCheck.h"
#include "game/tutorial/TutoData.h"
#include "game/ui/MistakeView.h"

namespace
{
// Static, so that the accessors returning a RuleMap by reference still have a live object to refer
// to when there is no game or no such piece.
const RuleMap& NoRules()
{
    static const RuleMap s_NoRules;
    return s_NoRules;
}
} // namespace

void LuggageManager::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_LuggagePrefab", m_LuggagePrefab);
}

void LuggageManager::Awake()
{
    m_GameManager = GameManager::Instance();
    m_MistakeView = MistakeView::Instance();
    // Emptying the map also restarts the ids at 0, since Finish numbers a piece by the map's size.
    m_Luggages.clear();
    m_LuggagesToGive.clear();
}

// The managers are looked up when created; looked up again if they were not there yet.
GameManager* LuggageManager::Game()
{
    return GameManager::Resolve(m_GameManager);
}

MistakeView* LuggageManager::Mistake()
{
    return MistakeView::Resolve(m_MistakeView);
}

const RuleMap& LuggageManager::Rules()
{
    const GameManager* game = Game();
    return game ? game->GetRules() : NoRules();
}

const RuleMap& LuggageManager::AllRules()
{
    const GameManager* game = Game();
    return game ? game->GetAllRules() : NoRules();
}

void LuggageManager::GenerateLuggage(int _NbPNJ)
{
    if (_NbPNJ <= 0)
        return;
    engine::Random& random = GetScene().GetRandom();
    // One passenger cannot hold both the good and the bad piece the day promises: the single piece is
    // good or bad at even odds, so that such a day still tests the player.
    if (_NbPNJ == 1)
    {
        if (random.Range(0, 2) == 0)
            CreateOkLuggage();
        else
            CreateNonOkLuggage();
        return;
    }
    std::vector<int> positions;
    for (int p = 0; p < _NbPNJ; ++p)
        positions.push_back(p);
    // With _NbPNJ = 4 and good = 1, positions becomes {0, 2, 3}, and a second draw of 2 makes
    // position 3 the bad one. Taking good out first keeps the two apart without a redraw. It also
    // needs at least two pieces: with one, nothing would be left to pick from.
    const int good = random.Range(0, _NbPNJ);
    positions.erase(positions.begin() + good);
    const int bad = positions[static_cast<std::size_t>(random.Range(0, _NbPNJ - 1))];
    for (int p = 0; p < _NbPNJ; ++p)
    {
        if (p == good)
            CreateOkLuggage();
        else if (p == bad)
            CreateNonOkLuggage();
        else if (random.Range(0, 2) == 0)
            CreateOkLuggage();
        else
            CreateNonOkLuggage();
    }
}

Luggage* LuggageManager::CreateOkLuggage()
{
    Luggage* luggage = MakeLuggageObject();
    if (!luggage)
        return nullptr;
    const RuleMap& rules = Rules();
    RuleMap chara;
    engine::Prefab model;
    // Walks every unlocked kind, not just the day's rules, so the piece also gets a value for
    // kinds that no rule covers today.
    for (const auto& [key, kind] : AllRules())
    {
        if (!kind)
            continue;
        // The day's rules are the same objects as the entries walked here. Drawing into kind
        // itself would overwrite the rule's value, so each piece works on its own clone.
        std::shared_ptr<LuggageChara> copy = kind->Clone();
        if (const LuggageChara* rule = rules.Find(key))
            copy->GenerateSpecificValue(rule->GetValue(), true);
        else
            copy->GenerateDefaultValue();
        TakeModel(*copy, model);
        chara.Add(copy->m_SaveKey, copy);
    }
    return Finish(*luggage, model, chara);
}

Luggage* LuggageManager::CreateNonOkLuggage()
{
    Luggage* luggage = MakeLuggageObject();
    if (!luggage)
        return nullptr;
    const RuleMap& rules = Rules();
    // Counts positions among the day's rules, not among all kinds. If the kinds are A, B and C and
    // only B and C have rules, broken = 1 means C, because ruleIndex moves on only when a rule is
    // found.
    const int broken = GetScene().GetRandom().Range(0, static_cast<int>(rules.Count()));
    RuleMap chara;
    engine::Prefab model;
    int ruleIndex = 0;
    for (const auto& [key, kind] : AllRules())
    {
        if (!kind)
            continue;
        std::shared_ptr<LuggageChara> copy = kind->Clone();
        if (const LuggageChara* rule = rules.Find(key))
        {
            // The other rules get a free draw: yes-or-no kinds then pass, the others pass or fail by chance.
            if (ruleIndex == broken)
                copy->GenerateSpecificValue(rule->GetValue(), false);
            else
                copy->GenerateValue(false);
            ++ruleIndex;
        }
        else
            copy->GenerateDefaultValue();
        TakeModel(*copy, model);
        chara.Add(copy->m_SaveKey, copy);
    }
    return Finish(*luggage, model, chara);
}

// Turns each authored setup into one piece with no random draw. Only kinds that have a rule today
// are kept; a listed value without one is dropped, so it can neither be judged nor choose the
// model.
void LuggageManager::GenerateSpecificLuggage(const TutoData& _Data)
{
    const RuleMap& rules = Rules();
    // A setup without the shape kind keeps the model of the setup before.
    engine::Prefab model;
    for (const TutoData::PnjSetup& setup : _Data.m_DayPnjSetup)
    {
        Luggage* luggage = MakeLuggageObject();
        // The same template serves every setup, so the loop ends here instead of logging the same
        // failure for each remaining passenger.
        if (!luggage)
            return;
        RuleMap chara;
        for (const TutoData::CharaValue& value : setup.m_PnjLuggageChara)
        {
            const LuggageChara* rule = rules.Find(value.GetSaveKey());
            if (!rule)
                continue;
            // Cloning the rule brings its authored data along, such as the list of shapes
            // TakeModel reads; SetValue then replaces only the number.
            std::shared_ptr<LuggageChara> copy = rule->Clone();
            copy->SetValue(value.GetValue());
            TakeModel(*copy, model);
            chara.Add(copy->m_SaveKey, copy);
        }
        Finish(*luggage, model, chara);
    }
}

// Can be called for every characteristic in turn: those that are not a shape, or whose index
// selects no shape, leave _Model as it was.
void LuggageManager::TakeModel(const LuggageChara& _Chara, engine::Prefab& _Model)
{
    if (const auto* shape = dynamic_cast<const LuggageShape*>(&_Chara))
        if (const Shape* selected = shape->GetShape())
            _Model = selected->m_Model;
}

Luggage* LuggageManager::MakeLuggageObject()
{
    engine::Entity* entity = m_LuggagePrefab.Instantiate(GetScene());
    if (!entity)
        return nullptr;
    Luggage* luggage = entity->GetComponent<Luggage>();
    if (!luggage)
    {
        engine::Log::Error(
            "LuggageManager: m_LuggagePrefab has no Luggage component at its root; add one to the "
            "luggage template.");
        // Removes the half-made object, so that a wrong template leaves nothing in the scene; the
        // null luggage is still what gets returned.
        GetScene().Destroy(*entity);
    }
    return luggage;
}

Luggage* LuggageManager::Finish(Luggage& _Luggage, const engine::Prefab& _Model, const RuleMap& _Chara)
{
    // The next free id: entries are not removed one by one, so with three pieces made the ids 0 to
    // 2 are taken and this one gets 3.
    const int id = static_cast<int>(m_Luggages.size());
    _Luggage.CreateLuggage(id, _Model, _Chara);
    _Luggage.GetEntity().SetActive(false);
    m_Luggages[id] = &_Luggage;
    m_LuggagesToGive.emplace_back(&_Luggage);
    return &_Luggage;
}

Luggage* LuggageManager::GetLuggage(int _Id)
{
    return FindLuggage(_Id);
}

Luggage* LuggageManager::FindLuggage(int _Id) const
{
    auto found = m_Luggages.find(_Id);
    return found == m_Luggages.end() ? nullptr : found->second.Get();
}

Luggage* LuggageManager::GetLuggage(bool _Randomly)
{
    if (m_LuggagesToGive.empty())
        return nullptr;
    const int count = static_cast<int>(m_LuggagesToGive.size());
    const int position = _Randomly ? GetScene().GetRandom().Range(0, count) : 0;
    // Read before the erase, which shifts the later entries down. The erase also ensures that a
    // piece is given out once, while the remaining ones keep their order of making.
    Luggage* taken = m_LuggagesToGive[static_cast<std::size_t>(position)].Get();
    m_LuggagesToGive.erase(m_LuggagesToGive.begin() + position);
    return taken;
}

const RuleMap& LuggageManager::GetLuggageChara(int _Id) const
{
    const Luggage* luggage = FindLuggage(_Id);
    return luggage ? luggage->GetChara() : NoRules();
}

// Without a GameManager the rule map is empty, so the answer is false for any characteristic.
bool LuggageManager::IsCharaOk(const LuggageChara& _Chara) const
{
    const GameManager* game = GameManager::Resolve(m_GameManager);
    return IsCharaOk(game ? game->GetRules() : NoRules(), _Chara);
}

bool LuggageManager::IsCharaOk(const RuleMap& _Rules, const LuggageChara& _Chara)
{
    const LuggageChara* rule = _Rules.Find(_Chara.m_SaveKey);
    // A kind without a rule gives false here, whereas RuleCheck::PassesAll ignores it when judging
    // a whole piece.
    return rule && rule->Evaluate(_Chara);
}

void LuggageManager::CheckBagage(int _Index, bool _ConveyorType)
{
    const Luggage* luggage = GetLuggage(_Index);
    if (!luggage)
        return;
    const RuleMap& rules = Rules();
    const bool isOk = RuleCheck::PassesAll(rules, luggage->GetChara());
    LuggageResult result = LuggageResult::LUGGAGE_OK_SEND;
    if (_ConveyorType)
        result = isOk ? LuggageResult::LUGGAGE_OK_SEND : LuggageResult::LUGGAGE_NOTOK_SEND;
    else
        result = isOk ? LuggageResult::LUGGAGE_OK_NOTSEND : LuggageResult::LUGGAGE_NOTOK_NOTSEND;
    // The verdict is wrong when belt and piece disagree: a good piece on the refusing belt gives
    // LUGGAGE_OK_NOTSEND, a bad one on the sending belt LUGGAGE_NOTOK_SEND.
    const bool isMistake =
        result == LuggageResult::LUGGAGE_NOTOK_SEND || result == LuggageResult::LUGGAGE_OK_NOTSEND;
    if (isMistake)
        if (MistakeView* view = Mistake())
        {
            view->GenerateRulesUI(rules, luggage->GetChara());
            view->Show();
        }
    // Raised for right verdicts as well as wrong ones, and whether or not there was a view to show
    // the mistake. An unknown id has already returned above, so it raises nothing.
    if (onLuggageSend.HasSubscribers())
        onLuggageSend.Raise(_Index, luggage->GetPNJId(), result);
}

void LuggageManager::PlaceLuggage(engine::Entity& _Parent, engine::Vec3 _PosOffset, engine::Vec3 _Rot,
                                  int _Id)
{
    Luggage* luggage = GetLuggage(_Id);
    if (!luggage)
        return;
    engine::Entity& entity = luggage->GetEntity();
    entity.SetActive(true);
    // The parent comes first because the offset and angles below are local, and so are measured
    // from it.
    entity.SetParent(&_Parent, false);
    entity.SetLocalPosition(_PosOffset);
    entity.SetLocalEulerAngles(_Rot);
}

void LuggageManager::PlayerDropLuggage(int _Index)
{
    if (Luggage* luggage = GetLuggage(_Index))
        luggage->GetEntity().SetParent(nullptr, true);
}
