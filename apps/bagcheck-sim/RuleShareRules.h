#pragma once

#include "ContentDocuments.h"
#include "ContentTypeProbe.h"

#include "engine/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The day's draw never takes the last kind of its pool while another is left, so the authored order of
// m_RulesGeneral decides which kind can go unseen. Every kind an airport level brings comes with a
// machine the player paid for: at that level and every later one it must be a rule on a fair share of
// the ordinary days (those that hand over no newly unlocked kind).
class RuleShareRules
{
public:
    static constexpr double c_FairShare = 0.25;

    RuleShareRules(const ContentTypeProbe& _Probe, const ContentDocuments& _Documents);

    // One problem per kind short of its share, at its place in m_RulesGeneral (or at the level that
    // brings it, when the order lacks it), in order of files.
    std::vector<engine::ContentError> Check();

    // The chance that each place of a pool of _Count kinds is among the rules of a day that hands over
    // nothing, when a day draws at most _Max rules.
    static std::vector<double> DrawChances(std::size_t _Count, int _Max);

private:
    struct Kind
    {
        std::string m_Key;
        bool m_AtStart = false;
    };
    // A kind an airport level brings: the first level that does, the later levels (that one included)
    // where it is short of its share, and its smallest share.
    struct Brought
    {
        std::string m_Key;
        std::size_t m_Level = 0;
        std::vector<std::size_t> m_ShortAt;
        double m_Lowest = 1.0;
    };

    // The first component of type T among a scene's top entities, and its JSON path.
    template <class T>
    const nlohmann::json* FindManager(const nlohmann::json& _Scene, std::string& _Path) const;
    void CheckScene(const ContentDocument& _Document, const nlohmann::json& _Game,
                    const std::string& _GamePath, const nlohmann::json& _Airport,
                    const std::string& _AirportPath);
    // Plays the levels in turn, unlocking each one's kind, and measures every kind brought so far.
    std::vector<Brought> Measure(const std::vector<Kind>& _Order, const nlohmann::json& _Levels,
                                 int _NbRulesMax) const;
    // The kind an {"asset": path} names; a key of "" when it names none.
    Kind KindOf(const nlohmann::json& _Reference) const;

    const ContentTypeProbe& m_Probe;
    const ContentDocuments& m_Documents;
    std::vector<engine::ContentError> m_Problems;
};
