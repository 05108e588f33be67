#include "TutorialReachability.h"

#include "game/tutorial/TutoData.h"

#include <functional>

namespace
{
using Kind = TutoData::Step;

constexpr const char* c_Scene = "scenes/Game";

int KindOf(Kind _Kind)
{
    return static_cast<int>(_Kind);
}

const nlohmann::json* Member(const nlohmann::json& _Object, const char* _Name)
{
    if (!_Object.is_object())
        return nullptr;
    const auto found = _Object.find(_Name);
    return found == _Object.end() ? nullptr : &*found;
}

std::string TextOf(const nlohmann::json& _Object, const char* _Name)
{
    const nlohmann::json* value = Member(_Object, _Name);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

const nlohmann::json& ListOf(const nlohmann::json& _Object, const char* _Name)
{
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json* value = Member(_Object, _Name);
    return value && value->is_array() ? *value : empty;
}

// The first component of that type anywhere in the scene's entities.
const nlohmann::json* FindComponent(const nlohmann::json& _Node, const std::string& _Type)
{
    if (_Node.is_object() && TextOf(_Node, "type") == _Type)
        return &_Node;
    if (_Node.is_object() || _Node.is_array())
        for (const nlohmann::json& child : _Node)
            if (const nlohmann::json* found = FindComponent(child, _Type))
                return found;
    return nullptr;
}

std::string StepPath(std::size_t _Index)
{
    return "/m_TutoSteps/" + std::to_string(_Index);
}

std::string Ordinal(std::size_t _Passenger)
{
    return "passenger " + std::to_string(_Passenger + 1);
}

// The machines that report a piece put into them to the tutorial, by the type of the kind they check.
bool HasReportingMachine(const std::string& _KindType)
{
    return _KindType == "LuggageDrugs" || _KindType == "LuggageWeapon" || _KindType == "LuggageWeight";
}
} // namespace

std::vector<engine::ContentError> TutorialReachability::Check()
{
    m_Problems.clear();
    const ContentDocument* scene = m_Documents.Find(c_Scene);
    if (!scene)
        return m_Problems;
    const nlohmann::json* tutos = FindComponent(scene->m_Json, "TutoManager");
    const nlohmann::json* airport = FindComponent(scene->m_Json, "AirportManager");
    if (!tutos || !airport)
        return m_Problems;
    const nlohmann::json& levels = ListOf(*airport, "m_AirportLvls");
    // The kinds unlocked from the start have their machines at every level.
    std::set<std::string> always;
    for (const ContentDocument& document : m_Documents.All())
        if (const nlohmann::json* start = Member(document.m_Json, "m_IsUnlockAtStart");
            start && *start == true)
            always.insert(TextOf(document.m_Json, "m_SaveKey"));
    const nlohmann::json& list = ListOf(*tutos, "m_TutoList");
    for (std::size_t t = 0; t < list.size(); ++t)
    {
        const ContentDocument* tuto = Referenced(list[t]);
        if (!tuto)
            continue;
        // A tutorial is played on the first day its kind is unlocked: at the level that brings it, or
        // the first level for the opening one and for a kind no level brings.
        const std::string key = TextOf(tuto->m_Json, "m_CharaKey");
        std::size_t level = 0;
        for (std::size_t l = 1; l < levels.size(); ++l)
            if (const nlohmann::json* chara = Member(levels[l], "m_UnlockedCurrChara"))
                if (const ContentDocument* kind = Referenced(*chara);
                    t > 0 && kind && TextOf(kind->m_Json, "m_SaveKey") == key)
                    level = l;
        Day day;
        day.m_TopLevel = level + 1 >= levels.size();
        day.m_Machines = always;
        for (std::size_t l = 1; l <= level && l < levels.size(); ++l)
            if (const nlohmann::json* chara = Member(levels[l], "m_UnlockedCurrChara"))
                if (const ContentDocument* kind = Referenced(*chara))
                    day.m_Machines.insert(TextOf(kind->m_Json, "m_SaveKey"));
        CheckTutorial(*tuto, day);
    }
    return m_Problems;
}

void TutorialReachability::CheckTutorial(const ContentDocument& _Tuto, const Day& _Day)
{
    std::vector<Step> steps;
    for (const nlohmann::json& step : ListOf(_Tuto.m_Json, "m_TutoSteps"))
    {
        const nlohmann::json* kind = Member(step, "m_Step");
        const nlohmann::json* link = Member(step, "m_LinkMachine");
        // A step the loader cannot read is the loader's to report.
        if (!kind || !kind->is_number_integer() || *kind < KindOf(Kind::GET_LUGGAGE) ||
            *kind > KindOf(Kind::NEXT_DAY))
            return;
        steps.push_back({kind->get<int>(), link ? Referenced(*link) : nullptr});
    }
    const int first = CheckPlay(_Tuto, steps, _Day);
    if (first >= 0)
        CheckUpgradePhase(_Tuto, steps, static_cast<std::size_t>(first), _Day);
}

int TutorialReachability::CheckPlay(const ContentDocument& _Tuto, const std::vector<Step>& _Steps,
                                    const Day& _Day)
{
    const std::size_t passengers = ListOf(_Tuto.m_Json, "m_DayPnjSetup").size();
    std::size_t passenger = 0;
    bool holding = false;
    std::size_t i = 0;
    for (; i < _Steps.size() && passenger < passengers; ++i)
    {
        const int kind = _Steps[i].m_Kind;
        if (kind == KindOf(Kind::UPGRADE_AIRPORT) || kind == KindOf(Kind::NEXT_DAY))
        {
            Report(
                _Tuto, StepPath(i),
                "reached while " + Ordinal(passenger) + " of " + std::to_string(passengers) +
                    " is still to be judged: from here no line gives a piece out, and the day never gets to "
                    "its upgrade phase");
            return -1;
        }
        if (kind == KindOf(Kind::GET_LUGGAGE))
        {
            if (holding)
                Report(_Tuto, StepPath(i),
                       "can never be passed: the piece of " + Ordinal(passenger) +
                           " is still in hand, a belt step must judge it first");
            holding = true;
            continue;
        }
        if (!holding)
        {
            Report(_Tuto, StepPath(i),
                   "can never be passed: no piece is in hand here, a GET_LUGGAGE step must come first");
            return -1;
        }
        if (kind == KindOf(Kind::CHECK_CHARA))
            CheckMachineStep(_Tuto, _Steps[i], i, passenger, _Day);
        else
        {
            holding = false;
            ++passenger;
        }
    }
    if (passenger < passengers)
    {
        Report(_Tuto, "/m_TutoSteps",
               "the steps judge " + std::to_string(passenger) + " of the " + std::to_string(passengers) +
                   " passengers of m_DayPnjSetup: past the last step no line gives a piece out, and the day "
                   "never gets to its upgrade phase");
        return -1;
    }
    return static_cast<int>(i);
}

void TutorialReachability::CheckMachineStep(const ContentDocument& _Tuto, const Step& _Step,
                                            std::size_t _Index, std::size_t _Passenger, const Day& _Day)
{
    const std::string path = StepPath(_Index) + "/m_LinkMachine";
    if (!_Step.m_Link)
    {
        Report(_Tuto, path, "can never be passed: a CHECK_CHARA step needs the kind whose machine it means");
        return;
    }
    const std::string type = TextOf(_Step.m_Link->m_Json, "type");
    const std::string key = TextOf(_Step.m_Link->m_Json, "m_SaveKey");
    if (!HasReportingMachine(type))
        Report(_Tuto, path,
               "can never be passed: the machine of " + key +
                   " does not report to the tutorial (only the drug dog, the weapon scanner and the weight "
                   "scale do)");
    else if (_Day.m_Machines.count(key) == 0)
        Report(
            _Tuto, path,
            "can never be passed: the airport of the level this tutorial is played at has no machine for " +
                key);
    else if (type == "LuggageWeapon" && SetupKinds(_Tuto, _Passenger).count(key) == 0)
        Report(_Tuto, path,
               "can never be passed: the weapon scanner reports only a piece that carries " + key +
                   ", and m_DayPnjSetup/" + std::to_string(_Passenger) + " does not list it");
}

void TutorialReachability::CheckUpgradePhase(const ContentDocument& _Tuto, const std::vector<Step>& _Steps,
                                             std::size_t _First, const Day& _Day)
{
    const std::size_t count = _Steps.size();
    const auto kindAt = [&](std::size_t _Index) { return _Index < count ? _Steps[_Index].m_Kind : -1; };
    for (std::size_t i = _First; i < count; ++i)
    {
        const int kind = kindAt(i);
        if (kind == KindOf(Kind::NEXT_DAY))
        {
            for (std::size_t later = i + 1; later < count; ++later)
                Report(_Tuto, StepPath(later), "never reached: the day ends at the NEXT_DAY step before it");
            break;
        }
        if (kind != KindOf(Kind::UPGRADE_AIRPORT))
            Report(_Tuto, StepPath(i),
                   "can never be passed: the day's passengers are all judged before it, and no line gives a "
                   "piece out in the upgrade phase");
    }

    // A state of the upgrade phase: the current step, whether the gold is all gone, whether the next-day
    // button shows. The button shows from the start of the scene until an UPGRADE_AIRPORT step is
    // announced, and again from a NEXT_DAY step.
    struct State
    {
        std::size_t m_Step;
        bool m_NoGold;
        bool m_Button;
    };
    const auto announce = [&](std::size_t _Step, bool _Button)
    {
        if (kindAt(_Step) == KindOf(Kind::UPGRADE_AIRPORT))
            return false;
        return kindAt(_Step) == KindOf(Kind::NEXT_DAY) ? true : _Button;
    };
    const auto index = [&](const State& _State)
    { return (_State.m_Step * 2 + (_State.m_NoGold ? 1 : 0)) * 2 + (_State.m_Button ? 1 : 0); };
    // What a player can do from a state: buy (leaving no gold, or some), pay a coin, or have the step pass
    // because no coin can be paid. Pressing the shown button ends the day.
    const auto moves = [&](const State& _State)
    {
        std::vector<State> next;
        const bool paying = kindAt(_State.m_Step) == KindOf(Kind::UPGRADE_AIRPORT);
        // Purchases wait while the tutorial waits for the airport's first coin.
        if (!paying && !_State.m_NoGold)
            next.push_back({_State.m_Step, true, _State.m_Button});
        if (paying)
        {
            const std::size_t after = _State.m_Step + 1;
            const bool button = announce(after, _State.m_Button);
            if (!_State.m_NoGold && !_Day.m_TopLevel)
            {
                next.push_back({after, false, button});
                next.push_back({after, true, button});
            }
            else
                next.push_back({after, _State.m_NoGold, button});
        }
        return next;
    };

    std::vector<char> reached((count + 1) * 4, 0);
    std::vector<State> order;
    const std::function<void(const State&)> visit = [&](const State& _State)
    {
        if (reached[index(_State)])
            return;
        reached[index(_State)] = 1;
        order.push_back(_State);
        for (const State& next : moves(_State))
            visit(next);
    };
    visit({_First, false, announce(_First, true)});
    // The states from which the day can end, found by going over the reached ones until nothing changes.
    std::vector<char> ends((count + 1) * 4, 0);
    for (bool changed = true; changed;)
    {
        changed = false;
        for (const State& state : order)
        {
            if (ends[index(state)])
                continue;
            bool end = state.m_Button;
            for (const State& next : moves(state))
                end = end || ends[index(next)];
            if (end)
            {
                ends[index(state)] = 1;
                changed = true;
            }
        }
    }
    // Reported where progress stops: a state the day cannot end from, whose moves lead to no later step.
    std::set<std::size_t> stalled;
    for (const State& state : order)
    {
        bool onwards = false;
        for (const State& next : moves(state))
            onwards = onwards || next.m_Step > state.m_Step;
        if (!ends[index(state)] && !onwards && stalled.insert(state.m_Step).second)
            Report(_Tuto, state.m_Step < count ? StepPath(state.m_Step) : std::string("/m_TutoSteps"),
                   std::string(state.m_NoGold ? "with no gold left, " : "") +
                       "the day stalls here: the next-day button stays hidden since the UPGRADE_AIRPORT step "
                       "and no later NEXT_DAY step shows it again");
    }
}

std::set<std::string> TutorialReachability::SetupKinds(const ContentDocument& _Tuto, std::size_t _Index) const
{
    std::set<std::string> kinds;
    const nlohmann::json& setups = ListOf(_Tuto.m_Json, "m_DayPnjSetup");
    if (_Index >= setups.size())
        return kinds;
    for (const nlohmann::json& chara : ListOf(setups[_Index], "m_PnjLuggageChara"))
        if (const nlohmann::json* value = Member(chara, "m_Chara"))
            if (const ContentDocument* kind = Referenced(*value))
                kinds.insert(TextOf(kind->m_Json, "m_SaveKey"));
    return kinds;
}

const ContentDocument* TutorialReachability::Referenced(const nlohmann::json& _Value) const
{
    const std::string path = TextOf(_Value, "asset");
    return path.empty() ? nullptr : m_Documents.Find(path);
}

void TutorialReachability::Report(const ContentDocument& _Tuto, const std::string& _Path,
                                  const std::string& _Message)
{
    m_Problems.push_back({_Tuto.m_File, _Path, _Message});
}
