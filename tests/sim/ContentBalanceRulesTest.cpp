/*
 * Checks that content validation reports a badly balanced rule order or gauge scale once, at the
 * right place, and that the odds behind those reports follow the daily draw. Each table entry
 * names a content file and a change to its JSON; the change is written into a private copy of the
 * content, the validator runs over that whole copy, and its problems are matched one by one
 * against the expected list. The last test skips the content and calls the draw-chance function
 * directly with small counts.
 */
#include "ContentValidator.h"
#include "RuleShareRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The shipped content copied to a folder of its own, with one file changed.
class EditedContent
{
public:
    // The process id keeps test processes running at the same time apart, and the counter does so
    // for several copies within one process. _Path is relative to the content root and has no
    // ".json" ending.
    EditedContent(const std::string& _Path, const std::function<void(Json&)>& _Change)
        : m_Root(fs::temp_directory_path() /
                 ("bagcheck-balance-" + std::to_string(::getpid()) + "-" + std::to_string(s_Count++)))
    {
        // A folder left behind under a reused process id would make the copy below throw, since
        // its options don't allow overwriting existing files.
        fs::remove_all(m_Root);
        fs::copy(BAGCHECK_CONTENT_DIR, m_Root, fs::copy_options::recursive);
        Json document;
        {
            // The inner scope closes the reader before the same file is truncated for writing.
            std::ifstream in(File(_Path));
            document = Json::parse(in);
        }
        _Change(document);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Validate can read the file.
        std::ofstream(File(_Path), std::ios::trunc) << document.dump(2);
    }
    ~EditedContent() { fs::remove_all(m_Root); }
    // A second owner would delete the folder while the first still uses it.
    EditedContent(const EditedContent&) = delete;
    EditedContent& operator=(const EditedContent&) = delete;

    // Normalized because the test compares it as plain text with the file name in each reported
    // problem.
    std::string File(const std::string& _Path) const
    {
        return (m_Root / (_Path + ".json")).lexically_normal().string();
    }
    std::vector<engine::ContentError> Validate() const { return ContentValidator(m_Root).Validate(); }

private:
    static inline int s_Count = 0;
    fs::path m_Root;
};

// Returns a reference into the document, so assigning through it edits the content. Only the first
// entity is searched, and the first component of the type wins. Without a match the test is marked
// failed but goes on, with the document itself standing in as the reference to return.
Json& Component(Json& _Document, const std::string& _Type)
{
    for (Json& component : _Document["entities"][0]["components"])
        if (component["type"] == _Type)
            return component;
    ADD_FAILURE() << "no component " << _Type;
    return _Document;
}

Json& RulesGeneral(Json& _Scene)
{
    return Component(_Scene, "GameManager")["m_RulesGeneral"];
}

Json Kinds(const std::vector<std::string>& _Names)
{
    Json list = Json::array();
    // The double braces build an object, {"asset": "data/chara/Size"}; a single pair would become
    // an array of two strings.
    for (const std::string& name : _Names)
        list.push_back({{"asset", "data/chara/" + name}});
    return list;
}

// The path must match in full, while the words need only occur somewhere in the message.
struct Expected
{
    std::string m_Path;
    std::string m_Words;
    // The file it is named in, when not the changed one.
    std::string m_File = {};
};

struct BalanceCase
{
    const char* m_Name;
    const char* m_File;
    std::function<void(Json&)> m_Break;
    // Every problem the change makes, one each.
    std::vector<Expected> m_Problems;
};

class ContentBalanceRulesTest : public testing::TestWithParam<BalanceCase>
{
};

// Problems are compared by position, so a case must list them in the order the validator reports
// them. The count is asserted first because the loop indexes both lists.
TEST_P(ContentBalanceRulesTest, NamesEachProblemOnceAtItsPlace)
{
    const BalanceCase& broken = GetParam();
    const EditedContent content(broken.m_File, broken.m_Break);
    const std::vector<engine::ContentError> problems = content.Validate();
    std::string all;
    for (const engine::ContentError& problem : problems)
        all += "  " + problem.ToString() + "\n";
    ASSERT_EQ(problems.size(), broken.m_Problems.size()) << all;
    for (std::size_t i = 0; i < problems.size(); ++i)
    {
        const std::string& file = broken.m_Problems[i].m_File;
        EXPECT_EQ(problems[i].m_File, content.File(file.empty() ? broken.m_File : file)) << all;
        EXPECT_EQ(problems[i].m_JsonPath, broken.m_Problems[i].m_Path) << all;
        EXPECT_THAT(problems[i].m_Message, testing::HasSubstr(broken.m_Problems[i].m_Words)) << all;
    }
}

const char* const c_Scene = "scenes/Game";
// The 3 and the 8 are positions in the first entity's component list. Component() finds components
// by type, but these paths don't: reordering the scene's components means updating them.
const std::string c_Order = "/entities/0/components/3/m_RulesGeneral/";
const std::string c_Levels = "/entities/0/components/8/m_AirportLvls/";

const BalanceCase c_BalanceCases[] = {
    {"EachLevelsKindLastInTurn",
     c_Scene,
     [](Json& _D) {
         // Places count from 0. Size (3) is the last unlocked kind at level 2, Weight (6) at
         // levels 3 to 5 and Heat (7) at level 6, so each gets 0 % there.
         RulesGeneral(_D) =
             Kinds({"Shape", "Color", "Destination", "Size", "Drugs", "Weapon", "Weight", "Heat"});
     },
     {{c_Order + "3", "Chara_Size is a rule on 0 % of ordinary days at m_AirportLvls 2,"},
      {c_Order + "6", "Chara_Weight is a rule on 0 % of ordinary days at m_AirportLvls 3, 4, 5,"},
      {c_Order + "7",
       "Chara_Heat is a rule on 0 % of ordinary days at m_AirportLvls 6, expected at least 25 %"}}},
    {"AMachineKindLast",
     c_Scene,
     [](Json& _D) {
         RulesGeneral(_D) =
             Kinds({"Shape", "Destination", "Size", "Weight", "Drugs", "Weapon", "Color", "Heat"});
     },
     {{c_Order + "7",
       "Chara_Heat is a rule on 0 % of ordinary days at m_AirportLvls 6, expected at least 25 % "
       "from the level that brings its machine on: the draw never takes the last unlocked kind "
       "of m_RulesGeneral, so put a kind without a machine last"}}},
    {"KindLeftOutOfTheOrder",
     c_Scene,
     [](Json& _D) {
         // Heat has no place in the order to point at, so the problem is located at the level that
         // unlocks it.
         RulesGeneral(_D) = Kinds({"Shape", "Destination", "Size", "Weight", "Drugs", "Weapon", "Color"});
     },
     {{c_Levels + "6/m_UnlockedCurrChara", "Chara_Heat is a rule on 0 %"}}},
    {"OneRuleADay",
     c_Scene,
     [](Json& _D) { Component(_D, "GameManager")["m_NbRulesMax"] = 1; },
     // One rule drawn among all but the last of six to eight kinds: a fifth at level 4, a seventh at the top.
     {{c_Order + "1", "Chara_Dest is a rule on 14 % of ordinary days at m_AirportLvls 4, 5, 6,"},
      {c_Order + "2", "too many kinds share m_NbRulesMax 1 rules"},
      {c_Order + "3", "Chara_Weight"},
      {c_Order + "4", "Chara_Drugs"},
      {c_Order + "5", "Chara_Weapon"},
      {c_Order + "6", "Chara_Heat is a rule on 14 %"}}},
    {"SizeScaleBelowTheSizes",
     "prefabs/stations/GaugeSize",
     [](Json& _D) {
         Component(_D, "DisplaySize")["m_SizeValueRange"] = {20, 70};
     },
     {{"/entities/0/components/2/m_SizeValueRange", "expected a scale of [40, 90], the sizes data/chara/Size "
                                                    "gives its pieces (m_SizeRange and the draw that "
                                                    "breaks a rule of its last value), found [20, 70]: the "
                                                    "part below 40 is never reached, and a piece above 70 "
                                                    "shows the cursor at the top"}}},
    {"WeightScaleBeyondTheWeights",
     "prefabs/stations/ScaleWeight",
     [](Json& _D) {
         // The lower end fits the weights, so only the upper end is reported.
         Component(_D, "DisplayWeight")["m_WeightValueRange"] = {5, 40};
     },
     {{"/entities/0/components/2/m_WeightValueRange", "found [5, 40]: the part above 30 is never reached"}}},
    {"WeightScaleInside",
     "prefabs/stations/ScaleWeight",
     [](Json& _D) {
         // Both ends cut into the weights, yet they are reported as one problem.
         Component(_D, "DisplayWeight")["m_WeightValueRange"] = {10, 25};
     },
     {{"/entities/0/components/2/m_WeightValueRange",
       "a piece below 10 leaves the cursor at rest, and a piece above 25 shows the cursor at the top"}}},
    {"WeightScaleLeftToItsDefault",
     "prefabs/stations/ScaleWeight",
     [](Json& _D) { Component(_D, "DisplayWeight").erase("m_WeightValueRange"); },
     {{"/entities/0/components/2/m_WeightValueRange", "found [0, 100]"}}},
    // The gauge is named where it stands, though the kind's file changed.
    {"SizesMovedUnderTheGauge",
     "data/chara/Size",
     [](Json& _D) {
         _D["m_SizeRange"] = {40, 120};
     },
     {{"/entities/0/components/2/m_SizeValueRange", "a piece above 90 shows the cursor at the top",
       "prefabs/stations/GaugeSize"}}},
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Relations, ContentBalanceRulesTest, testing::ValuesIn(c_BalanceCases),
                         [](const testing::TestParamInfo<BalanceCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

struct ChanceCase
{
    std::size_t m_Count;
    int m_Max;
    std::vector<double> m_Chances;
};

// When the kinds don't outnumber the rules, each has chance 1. Otherwise the last has 0 and the
// others share the rules evenly: 5 kinds and 3 rules give 3 / (5 - 1) = 0.75 for the first four. A
// maximum of zero or below gives 0 throughout, and no kinds give an empty list.
TEST(RuleShareRulesTest, DrawChancesFollowTheDraw)
{
    const std::vector<ChanceCase> cases = {
        {0, 3, {}},
        {1, 3, {1.0}},
        {3, 3, {1.0, 1.0, 1.0}},
        {4, 3, {1.0, 1.0, 1.0, 0.0}},
        {5, 3, {0.75, 0.75, 0.75, 0.75, 0.0}},
        {8, 3, {3.0 / 7, 3.0 / 7, 3.0 / 7, 3.0 / 7, 3.0 / 7, 3.0 / 7, 3.0 / 7, 0.0}},
        {3, 1, {0.5, 0.5, 0.0}},
        {3, 0, {0.0, 0.0, 0.0}},
        {2, -1, {0.0, 0.0}},
    };
    for (const ChanceCase& c : cases)
    {
        const std::vector<double> chances = RuleShareRules::DrawChances(c.m_Count, c.m_Max);
        ASSERT_EQ(chances.size(), c.m_Chances.size()) << c.m_Count << " kinds, " << c.m_Max << " rules";
        for (std::size_t i = 0; i < chances.size(); ++i)
            EXPECT_DOUBLE_EQ(chances[i], c.m_Chances[i])
                << c.m_Count << " kinds, " << c.m_Max << " rules, place " << i;
    }
}

} // namespace
