/*
 * Assembles one piece of luggage in two passes over its failures. The first pass indexes the
 * model's details by key and counts those whose characteristic is not ok; a number is then drawn
 * below that count, and the second pass walks the characteristics, paints the colour and activates
 * the detail the number points at. The characteristics must be stored and the model built before
 * the count, which reads both.
 */
#include "game/luggage/Luggage.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/LuggageColor.h"
#include "game/luggage/LuggageManager.h"

namespace
{
const RuleMap& DayRules()
{
    // Static because the function returns a reference, which has to outlive the call.
    static const RuleMap s_NoRules;
    const GameManager* game = GameManager::Instance();
    return game ? game->GetRules() : s_NoRules;
}
} // namespace

void Luggage::CreateLuggage(int _Id, const engine::Prefab& _LuggageModel, const RuleMap& _Chara)
{
    const RuleMap& rules = DayRules();
    m_LuggageDetails.clear();
    m_LuggageChara = _Chara;
    BuildModel(_LuggageModel);
    const int count = CountCandidateDetails(rules);
    m_Id = _Id;
    m_PNJId = -1;
    // The draw spans kinds that are not rules of the day as well, so a failing piece may show nothing.
    const int shown = GetScene().GetRandom().Range(0, count);
    PaintAndShowDetail(rules, shown);
}

void Luggage::BuildModel(const engine::Prefab& _LuggageModel)
{
    // Cleared first, so that an empty template or a failed instantiation leaves no model, and the
    // later steps then skip painting and details.
    m_Model.Reset();
    if (!_LuggageModel)
        return;
    engine::Entity* model = _LuggageModel.Instantiate(GetScene(), &GetEntity());
    if (!model)
        return;
    model->SetLocalPosition(engine::Vec3(0.f, 0.f, 0.f));
    model->SetLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
    m_Model = model->GetComponent<LuggageModel>();
}

int Luggage::CountCandidateDetails(const RuleMap& _Rules)
{
    int count = 0;
    if (!m_Model)
        return count;
    for (const engine::Handle<LuggageDetails>& detail : m_Model->m_Details)
    {
        if (!detail)
            continue;
        // A second detail with the same key stays out: models give their details distinct keys.
        m_LuggageDetails.emplace(detail->Key(), detail);
        const LuggageChara* chara = m_LuggageChara.Find(detail->Key());
        // A kind without a rule of the day is not ok either, so it is counted. With two broken
        // rules and one such kind the count is 3, and one of the three draws shows nothing.
        if (chara && !LuggageManager::IsCharaOk(_Rules, *chara))
            ++count;
    }
    return count;
}

void Luggage::PaintAndShowDetail(const RuleMap& _Rules, int _Shown)
{
    int candidate = 0;
    for (const auto& [key, chara] : m_LuggageChara)
    {
        if (!chara)
            continue;
        // Painting comes before the filter below, so a piece gets its colour even when that colour
        // passes its rule.
        if (const auto* color = dynamic_cast<const LuggageColor*>(chara.get()); color && m_Model)
            m_Model->SetColor(color->GetColor());
        auto detail = m_LuggageDetails.find(chara->m_SaveKey);
        if (detail == m_LuggageDetails.end() || LuggageManager::IsCharaOk(_Rules, *chara) ||
            !_Rules.Contains(key))
            continue;
        if (candidate == _Shown && detail->second)
            detail->second->ActivateDetail();
        ++candidate;
    }
}
