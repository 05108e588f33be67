/*
 * Reads a scripted tutorial day from content, checks it and keeps its done mark. The Visit methods
 * refuse a single value or machine link as it is read, whereas Validate compares whole entries:
 * the kinds of the rules against those of the passengers, and the steps against their range. The
 * done mark is not part of the asset; it lives with SaveManager, looked up by m_CharaKey.
 */
#include "game/tutorial/TutoData.h"

#include "game/core/SaveManager.h"
#include "game/luggage/LuggageDrugs.h"
#include "game/luggage/LuggageWeapon.h"
#include "game/luggage/LuggageWeight.h"

#include <algorithm>
#include <array>

namespace
{
// The kinds whose machines report a piece put into them while a tutorial runs: a CHECK_CHARA step on any
// other kind could never be passed.
const std::array<const std::string*, 3> c_TutorialMachines = {
    &LuggageDrugs::c_SaveKey, &LuggageWeapon::c_SaveKey, &LuggageWeight::c_SaveKey};

// Compares the texts behind the pointers, not the addresses. The array holds only addresses, so
// building it reads no string that might not be constructed yet; the texts are read when a check
// runs.
bool HasTutorialMachine(const std::string& _SaveKey)
{
    return std::any_of(c_TutorialMachines.begin(), c_TutorialMachines.end(),
                       [&](const std::string* _Key) { return *_Key == _SaveKey; });
}
} // namespace

void TutoData::CharaValue::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Chara", m_Chara);
    _Visitor.Field("m_Value", m_Value);
    // A value the kind cannot hold has no model, colour or verdict to give.
    std::string expected;
    // Comes after both fields, since the kind decides which values fit. An entry without a kind
    // passes here; Validate refuses it when it is a rule.
    if (_Visitor.IsReading() && m_Chara && !m_Chara->CanHold(m_Value, expected))
        _Visitor.Refuse("m_Value", "expected " + expected + " of " + m_Chara->m_SaveKey + ", found " +
                                       std::to_string(m_Value));
}

const std::string& TutoData::CharaValue::GetSaveKey() const
{
    // A reference is returned, so the answer for a missing kind must outlive the call.
    static const std::string s_None;
    return m_Chara ? m_Chara->m_SaveKey : s_None;
}

void TutoData::TutoStep::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Step", m_Step);
    _Visitor.Field("m_LinkMachine", m_LinkMachine);
    // Needs m_Step and m_LinkMachine read already. Other steps may link any kind, and a
    // CHECK_CHARA step with no link passes here and is refused by Validate.
    if (_Visitor.IsReading() && m_Step == Step::CHECK_CHARA && m_LinkMachine &&
        !HasTutorialMachine(m_LinkMachine->m_SaveKey))
        _Visitor.Refuse("m_LinkMachine", "expected a kind whose machine answers a tutorial step (" +
                                             LuggageDrugs::c_SaveKey + ", " + LuggageWeapon::c_SaveKey +
                                             " or " + LuggageWeight::c_SaveKey + "), found " +
                                             m_LinkMachine->m_SaveKey);
}

void TutoData::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_CharaKey", m_CharaKey);
    _Visitor.Field("m_DayRules", m_DayRules);
    // A day without passengers never reaches its end, and one without steps guides nobody.
    _Visitor.Field("m_DayPnjSetup", m_DayPnjSetup, engine::AtLeast{1});
    _Visitor.Field("m_TutoSteps", m_TutoSteps, engine::AtLeast{1});
}

// Stops at the first problem and writes _Error only then. Rules without a kind are refused first,
// so the comparisons below have a kind behind every rule. Kinds must match in both directions:
// with shape and weight as rules, a passenger listing only shape fails the first inner loop, and
// one listing shape, weight and drugs fails the second. Values, order and repeats are not
// compared.
bool TutoData::Validate(std::string& _Error) const
{
    // The verdict reads every rule's kind from the luggage, and the first luggage needs a shape for
    // its model: every setup lists exactly the day's rules, the first one the shape kind among them.
    for (const CharaValue& rule : m_DayRules)
        if (!rule.m_Chara)
        {
            _Error = "every entry of m_DayRules needs its m_Chara";
            return false;
        }
    for (std::size_t i = 0; i < m_DayPnjSetup.size(); ++i)
    {
        const PnjSetup& setup = m_DayPnjSetup[i];
        for (const CharaValue& rule : m_DayRules)
        {
            bool listed = false;
            for (const CharaValue& chara : setup.m_PnjLuggageChara)
                listed = listed || chara.GetSaveKey() == rule.GetSaveKey();
            if (!listed)
            {
                _Error = "m_DayPnjSetup/" + std::to_string(i) + " does not list the day's rule " +
                         rule.GetSaveKey();
                return false;
            }
        }
        for (const CharaValue& chara : setup.m_PnjLuggageChara)
        {
            bool isRule = false;
            for (const CharaValue& rule : m_DayRules)
                isRule = isRule || chara.GetSaveKey() == rule.GetSaveKey();
            if (!isRule)
            {
                _Error = "m_DayPnjSetup/" + std::to_string(i) + " lists " + chara.GetSaveKey() +
                         ", which is not among m_DayRules";
                return false;
            }
        }
    }
    // The step kinds are read as plain integers; a machine step names its machine by its kind.
    for (std::size_t i = 0; i < m_TutoSteps.size(); ++i)
    {
        const TutoStep& step = m_TutoSteps[i];
        // The enum can hold any 32-bit number, so its range is checked as an integer: 5 passes, 6
        // and -1 are refused. A step added after NEXT_DAY must also move this bound and the
        // message.
        const auto raw = static_cast<std::int32_t>(step.m_Step);
        if (raw < static_cast<std::int32_t>(Step::GET_LUGGAGE) ||
            raw > static_cast<std::int32_t>(Step::NEXT_DAY))
        {
            _Error = "m_TutoSteps/" + std::to_string(i) + "/m_Step is " + std::to_string(raw) +
                     ", expected a step from 0 (GET_LUGGAGE) to 5 (NEXT_DAY)";
            return false;
        }
        if (step.m_Step == Step::CHECK_CHARA && !step.m_LinkMachine)
        {
            _Error = "m_TutoSteps/" + std::to_string(i) +
                     "/m_LinkMachine is missing: a CHECK_CHARA step names the kind whose machine is meant";
            return false;
        }
    }
    // Starts true for an empty list, whose minimum length is Visit's concern. Looking at passenger
    // 0 is enough: the loops above have shown that each passenger lists the kinds of the rules, so
    // a shape found here is a rule and is listed by all of them.
    bool firstHasShape = m_DayPnjSetup.empty();
    if (!m_DayPnjSetup.empty())
        for (const CharaValue& chara : m_DayPnjSetup[0].m_PnjLuggageChara)
            firstHasShape = firstHasShape || chara.GetSaveKey() == "Chara_Shape";
    if (!firstHasShape)
    {
        _Error =
            "the first passenger setup must list the shape kind (Chara_Shape): every luggage needs a model";
        return false;
    }
    return true;
}

// Without a SaveManager the tutorial counts as not done.
bool TutoData::IsDone() const
{
    const SaveManager* save = SaveManager::Instance();
    return save && save->IsTutoCharaDone(m_CharaKey);
}

void TutoData::SetDoneState() const
{
    if (SaveManager* save = SaveManager::Instance())
        save->SetTutoCharaDone(m_CharaKey);
}

// A number outside the enum falls through the switch and gives UNKNOWN.
const char* TutoStepName(TutoData::Step _Step)
{
    switch (_Step)
    {
    case TutoData::Step::GET_LUGGAGE:
        return "GET_LUGGAGE";
    case TutoData::Step::CHECK_CHARA:
        return "CHECK_CHARA";
    case TutoData::Step::LUGGAGE_OK:
        return "LUGGAGE_OK";
    case TutoData::Step::LUGGAGE_NOT_OK:
        return "LUGGAGE_NOT_OK";
    case TutoData::Step::UPGRADE_AIRPORT:
        return "UPGRADE_AIRPORT";
    case TutoData::Step::NEXT_DAY:
        return "NEXT_DAY";
    }
    return "UNKNOWN";
}
