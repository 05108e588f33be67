/*
 * Works out, for each scene that has both a game manager and an airport manager, how often the
 * kinds its airport levels unlock come up as rules. CheckScene reads the order of kinds and the
 * rule limit, Measure replays the levels and asks DrawChances for each place's chance, and
 * CheckScene turns each kind that falls short into a problem with a JSON path. Kinds are matched
 * by their save key, and an empty key stands for a reference that names no kind.
 */
#include "RuleShareRules.h"

#include "game/core/GameManager.h"
#include "game/economy/AirportManager.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
// A missing or wrongly typed list reads as empty, so callers can loop without checks. The empty
// array is static because a reference to it is returned.
const nlohmann::json& List(const nlohmann::json& _Object, const char* _Name)
{
    static const nlohmann::json s_Empty = nlohmann::json::array();
    if (!_Object.is_object())
        return s_Empty;
    const auto it = _Object.find(_Name);
    return it != _Object.end() && it->is_array() ? *it : s_Empty;
}

// Rounds down so that a share just under the limit does not read as the limit itself: 3/13 gives
// 23 %. The small addition makes up for floating point, where 0.29 * 100 comes out just below 29.
std::string Percent(double _Share)
{
    return std::to_string(static_cast<int>(std::floor(_Share * 100.0 + 1e-9))) + " %";
}
} // namespace

RuleShareRules::RuleShareRules(const ContentTypeProbe& _Probe, const ContentDocuments& _Documents)
    : m_Probe(_Probe), m_Documents(_Documents)
{
}

std::vector<double> RuleShareRules::DrawChances(std::size_t _Count, int _Max)
{
    // Each draw takes a place uniformly among all but the pool's last and removes it, so the last stays
    // last: while more kinds are left than rules to draw, the others share the draws evenly and the last
    // never comes. With as many rules as kinds, all are drawn.
    const std::size_t draws = _Max > 0 ? std::min(_Count, static_cast<std::size_t>(_Max)) : 0;
    // This also covers an empty pool, where both are 0, so the code below can rely on a last
    // element and on fewer draws than kinds.
    if (draws == _Count)
        return std::vector<double>(_Count, 1.0);
    // With 5 kinds and 3 draws the first four places get 3 / 4 = 0.75 and the last 0. For one kind
    // and no draws the division is 0 / 0, but that single place is then overwritten with 0.
    std::vector<double> chances(_Count, static_cast<double>(draws) / static_cast<double>(_Count - 1));
    chances.back() = 0.0;
    return chances;
}

// The returned pointer leads into the document's own JSON, and _Path is set only when a component
// is found.
template <class T>
const nlohmann::json* RuleShareRules::FindManager(const nlohmann::json& _Scene, std::string& _Path) const
{
    const nlohmann::json& entities = List(_Scene, "entities");
    for (std::size_t e = 0; e < entities.size(); ++e)
    {
        const nlohmann::json& components = List(entities[e], "components");
        for (std::size_t c = 0; c < components.size(); ++c)
            if (m_Probe.IsComponent<T>(components[c]))
            {
                _Path = "/entities/" + std::to_string(e) + "/components/" + std::to_string(c);
                return &components[c];
            }
    }
    return nullptr;
}

std::vector<engine::ContentError> RuleShareRules::Check()
{
    m_Problems.clear();
    for (const ContentDocument& document : m_Documents.All())
    {
        std::string gamePath;
        std::string airportPath;
        const nlohmann::json* game = FindManager<GameManager>(document.m_Json, gamePath);
        const nlohmann::json* airport = FindManager<AirportManager>(document.m_Json, airportPath);
        // The levels decide what is unlocked when; a scene without them draws from the start kinds only.
        if (game && airport)
            CheckScene(document, *game, gamePath, *airport, airportPath);
    }
    return m_Problems;
}

RuleShareRules::Kind RuleShareRules::KindOf(const nlohmann::json& _Reference) const
{
    if (!_Reference.is_object() || !_Reference.contains("asset") || !_Reference["asset"].is_string())
        return {};
    const ContentDocument* document = m_Documents.Find(_Reference["asset"].get<std::string>());
    if (!document || !document->m_Json.is_object())
        return {};
    const auto key = document->m_Json.find("m_SaveKey");
    const auto atStart = document->m_Json.find("m_IsUnlockAtStart");
    if (key == document->m_Json.end() || !key->is_string())
        return {};
    // Only a JSON true counts as unlocked at the start; a number or a string does not.
    return {key->get<std::string>(), atStart != document->m_Json.end() && *atStart == true};
}

// Every brought kind is measured again at each later level, since a growing pool changes both the
// chances and which kind is last. Take the order A, B, C with A unlocked at the start and two
// draws: level 1 brings C, the pool A, C is drawn whole and C gets 1.0; level 2 brings B, the pool
// becomes A, B, C and C drops to 0, so level 2 is noted as short for C.
std::vector<RuleShareRules::Brought>
RuleShareRules::Measure(const std::vector<Kind>& _Order, const nlohmann::json& _Levels, int _NbRulesMax) const
{
    std::set<std::string> unlocked;
    for (const Kind& kind : _Order)
        if (kind.m_AtStart)
            unlocked.insert(kind.m_Key);
    std::vector<Brought> brought;
    // The first level is where the game starts: its kind, if any, is never unlocked.
    for (std::size_t level = 1; level < _Levels.size(); ++level)
    {
        const auto reference = _Levels[level].find("m_UnlockedCurrChara");
        const Kind kind = reference != _Levels[level].end() ? KindOf(*reference) : Kind{};
        // insert reports whether the key is new, so a kind unlocked at the start or by an earlier
        // level is not brought twice.
        if (!kind.m_Key.empty() && unlocked.insert(kind.m_Key).second)
            brought.push_back({kind.m_Key, level, {}, 1.0});

        // The pool keeps the authored order, because the place in it decides the chance.
        std::vector<std::string> pool;
        for (const Kind& entry : _Order)
            if (!entry.m_Key.empty() && unlocked.count(entry.m_Key))
                pool.push_back(entry.m_Key);
        const std::vector<double> chances = DrawChances(pool.size(), _NbRulesMax);
        for (Brought& each : brought)
        {
            // A brought kind that _Order lacks matches no place and keeps a share of 0; one listed
            // twice adds up the chances of both places.
            double share = 0.0;
            for (std::size_t p = 0; p < pool.size(); ++p)
                share += pool[p] == each.m_Key ? chances[p] : 0.0;
            if (share < c_FairShare)
                each.m_ShortAt.push_back(level);
            each.m_Lowest = std::min(each.m_Lowest, share);
        }
    }
    return brought;
}

void RuleShareRules::CheckScene(const ContentDocument& _Document, const nlohmann::json& _Game,
                                const std::string& _GamePath, const nlohmann::json& _Airport,
                                const std::string& _AirportPath)
{
    // References that name no kind still take a place here, so that an index in order is also the
    // index in the m_RulesGeneral JSON used for the problem's path.
    std::vector<Kind> order;
    for (const nlohmann::json& reference : List(_Game, "m_RulesGeneral"))
        order.push_back(KindOf(reference));
    // A scene that leaves the field out gets the value of a freshly built GameManager.
    const auto max = _Game.find("m_NbRulesMax");
    const int nbRulesMax =
        max != _Game.end() && max->is_number_integer() ? max->get<int>() : GameManager().m_NbRulesMax;

    for (const Brought& kind : Measure(order, List(_Airport, "m_AirportLvls"), nbRulesMax))
    {
        if (kind.m_ShortAt.empty())
            continue;
        std::string where;
        for (const std::size_t level : kind.m_ShortAt)
            where += (where.empty() ? "" : ", ") + std::to_string(level);
        const std::string message = kind.m_Key + " is a rule on " + Percent(kind.m_Lowest) +
                                    " of ordinary days at m_AirportLvls " + where + ", expected at least " +
                                    Percent(c_FairShare) + " from the level that brings its machine on: ";
        const auto place = std::find_if(order.begin(), order.end(),
                                        [&](const Kind& _Kind) { return _Kind.m_Key == kind.m_Key; });
        // The test against exactly 0.0 in the other branch works because DrawChances assigns that
        // value to the last place instead of computing it.
        if (place == order.end())
            m_Problems.push_back(
                {_Document.m_File,
                 _AirportPath + "/m_AirportLvls/" + std::to_string(kind.m_Level) + "/m_UnlockedCurrChara",
                 message + "m_RulesGeneral does not list it"});
        else
            m_Problems.push_back(
                {_Document.m_File, _GamePath + "/m_RulesGeneral/" + std::to_string(place - order.begin()),
                 message +
                     (kind.m_Lowest == 0.0
                          ? "the draw never takes the last unlocked kind of m_RulesGeneral, so put a kind "
                            "without a machine last"
                          : "too many kinds share m_NbRulesMax " + std::to_string(nbRulesMax) + " rules")});
    }
}
