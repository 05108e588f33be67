/*
 * Breaks one file of a fresh content copy per case and expects two readers to refuse it:
 * ContentValidator over the whole folder, and a SimWorld loading the Game scene from it. Cases()
 * builds the table, the fixture's SetUp applies the row's change, and Names() decides for both
 * tests whether an error is the wanted one, so both readers are held to the same file, JSON path
 * and wording.
 */
#include "ContentCopy.h"
#include "ContentValidator.h"
#include "SimWorld.h"

#include "engine/core/Log.h"
#include "engine/store/MemoryKeyValueStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

using Json = nlohmann::json;

// Content that would hang the game or leave a day that can never end: each case is one change to a
// copy of the shipped content, and both the checker and the game's own load must refuse it, naming
// the file and the JSON path.
struct TrapCase
{
    const char* m_Name;
    const char* m_File;
    // None: the file is removed.
    std::function<void(Json&)> m_Break;
    // A std::string, unlike its neighbours, because ManagerField builds some of these paths at run
    // time. Empty when the error is about the file as a whole.
    std::string m_JsonPath;
    // Only a part of the message, so the rest of its wording may change.
    const char* m_Words;
};

// gtest finds this overload through the argument's namespace and prints the case's name instead of
// the raw bytes of the struct.
void PrintTo(const TrapCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

// Looks in the first entity only, as ManagerField does with its fixed /entities/0 prefix. A
// reference has to be returned even on a miss, so the failure is recorded and the caller's write
// lands on the scene's root.
Json& SceneComponent(Json& _Scene, const std::string& _Type)
{
    for (Json& component : _Scene["entities"][0]["components"])
        if (component["type"] == _Type)
            return component;
    ADD_FAILURE() << "no manager " << _Type << " in the scene";
    return _Scene;
}

// Where a manager's field stands in the shipped scene.
std::string ManagerField(const std::string& _Type, const std::string& _Field)
{
    // Reads the shipped scene and not a copy, because the cases are built before any fixture
    // exists. Looking up the index keeps the expected path right when the components are
    // reordered.
    std::ifstream file(std::string(BAGCHECK_CONTENT_DIR) + "/scenes/Game.json");
    const Json scene = Json::parse(file);
    const Json& components = scene["entities"][0]["components"];
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i]["type"] == _Type)
            return "/entities/0/components/" + std::to_string(i) + "/" + _Field;
    // Equals no real JSON path, so the case fails and shows this text as the path it wanted.
    return "no manager " + _Type;
}

std::function<void(Json&)> Manager(const char* _Type, const char* _Field, Json _Value)
{
    // Captures by copy, because the function runs long after this call has returned. The two names
    // are copied as pointers only, so they must be literals or otherwise outlive the case.
    return [=](Json& _Scene) { SceneComponent(_Scene, _Type)[_Field] = _Value; };
}

std::function<void(Json&)> Set(const char* _Field, Json _Value)
{
    // operator[] adds a field that is not there yet, which is how the m_Pirce row gets its unknown
    // field.
    return [=](Json& _Document) { _Document[_Field] = _Value; };
}

std::function<void(Json&)> QueuePlaces(int _Places)
{
    // The same place is written out as queue in Cases(); the two have to change together.
    return [=](Json& _Template) { _Template["entities"][0]["components"][0]["m_NbNodeMax"] = _Places; };
}

Json Kind(const char* _Name)
{
    // One key and value in double braces make an object and not an array: Kind("Heat") gives
    // {"asset": "data/chara/Heat"}.
    return {{"asset", std::string("data/chara/") + _Name}};
}

std::vector<TrapCase> Cases()
{
    const char* queue = "/entities/0/components/0/m_NbNodeMax";
    // Ranges are tried beyond both ends: 0 and 1000000000 places both miss 1 to 12. Rows that look
    // for "found -4" or "found -1.5" check that the message quotes the offending value.
    return {
        {"QueueOfABillionPlaces", "prefabs/lines/LinePath", QueuePlaces(1000000000), queue, "from 1 to 12"},
        {"QueueOfNoPlace", "prefabs/lines/LinePath", QueuePlaces(0), queue, "from 1 to 12"},
        {"NegativeQueue", "prefabs/lines/LinePath", QueuePlaces(-4), queue, "found -4"},
        {"NegativeRuleCount", "scenes/Game", Manager("GameManager", "m_NbRulesMax", -1),
         ManagerField("GameManager", "m_NbRulesMax"), "from 1 to 8"},
        {"NoKindOfCheck", "scenes/Game", Manager("GameManager", "m_RulesGeneral", Json::array()),
         ManagerField("GameManager", "m_RulesGeneral"), "at least one entry"},
        {"NoDeskSet", "scenes/Game", Manager("LineManager", "m_Desks", Json::array()),
         ManagerField("LineManager", "m_Desks"), "at least one entry"},
        {"TutorialWithoutSteps", "data/tutorials/Drugs", Set("m_TutoSteps", Json::array()), "/m_TutoSteps",
         "at least one entry"},
        {"TutorialWithoutPassengers", "data/tutorials/Drugs", Set("m_DayPnjSetup", Json::array()),
         "/m_DayPnjSetup", "at least one entry"},
        {"MachineStepOnAKindWithoutMachine", "data/tutorials/Drugs",
         [](Json& _D) { _D["m_TutoSteps"][1]["m_LinkMachine"] = Kind("Color"); },
         "/m_TutoSteps/1/m_LinkMachine", "found Chara_Color"},
        {"MachineStepOnAMachineOutsideTutorials", "data/tutorials/Weight",
         [](Json& _D) { _D["m_TutoSteps"][1]["m_LinkMachine"] = Kind("Heat"); },
         "/m_TutoSteps/1/m_LinkMachine", "found Chara_Heat"},
        {"RuleValueOutsideItsKind", "data/tutorials/Drugs",
         [](Json& _D) { _D["m_DayRules"][0]["m_Value"] = 3; }, "/m_DayRules/0/m_Value", "from 0 to 2"},
        {"LuggageValueOutsideItsKind", "data/tutorials/Weight",
         [](Json& _D) { _D["m_DayPnjSetup"][0]["m_PnjLuggageChara"][1]["m_Value"] = 99; },
         "/m_DayPnjSetup/0/m_PnjLuggageChara/1/m_Value", "[5, 30)"},
        {"FlagValueOutsideItsKind", "data/tutorials/Drugs",
         [](Json& _D) { _D["m_DayPnjSetup"][1]["m_PnjLuggageChara"][1]["m_Value"] = 2; },
         "/m_DayPnjSetup/1/m_PnjLuggageChara/1/m_Value", "0 (without) or 1 (with)"},
        {"NegativeBasePrice", "resources/UpgradeLine/NEW_LINE", Set("m_BasePrice", -60), "/m_BasePrice",
         "found -60"},
        {"NegativePriceFactor", "resources/UpgradeLine/LINE_MULTIPLIER", Set("m_Factor", -1.5), "/m_Factor",
         "found -1.5"},
        {"UpgradeRecordRefusedAtRunTime", "resources/UpgradeLine/BUY_SLOT", Set("m_Pirce", 20), "/m_Pirce",
         "unknown field"},
        {"NoGameScene", "scenes/Game", nullptr, "", "cannot be read"},
    };
}

class ContentTrapTest : public testing::TestWithParam<TrapCase>
{
protected:
    void SetUp() override
    {
        const TrapCase& trap = GetParam();
        // The nullptr of the NoGameScene row makes an empty std::function, which tests false.
        if (trap.m_Break)
            m_Content.Edit(trap.m_File, trap.m_Break);
        else
            m_Content.Remove(trap.m_File);
    }

    // The file is compared as a whole string, so a reader has to spell the path just as
    // ContentCopy::File does, normalised and with its ending.
    bool Names(const engine::ContentError& _Error) const
    {
        const TrapCase& trap = GetParam();
        return _Error.m_File == m_Content.File(trap.m_File) && _Error.m_JsonPath == trap.m_JsonPath &&
               _Error.m_Message.find(trap.m_Words) != std::string::npos;
    }

    // gtest makes a new fixture object for each test of each case, so one case's damage never
    // reaches another.
    ContentCopy m_Content;
};

TEST_P(ContentTrapTest, TheCheckerRefusesIt)
{
    const std::vector<engine::ContentError> problems = ContentValidator(m_Content.Root()).Validate();
    std::string found;
    int naming = 0;
    for (const engine::ContentError& problem : problems)
    {
        found += "  " + problem.ToString() + "\n";
        naming += Names(problem) ? 1 : 0;
    }
    // Exactly one: a second match would mean the same problem is reported twice. Problems at other
    // places do not count against the case, but are printed if it fails.
    EXPECT_EQ(naming, 1) << "wanted " << m_Content.File(GetParam().m_File) << ": " << GetParam().m_JsonPath
                         << ": ..." << GetParam().m_Words << "... once in\n"
                         << found;
}

TEST_P(ContentTrapTest, TheGameRefusesToLoadIt)
{
    // Declared before the world that is given it, so it is destroyed after the world.
    engine::MemoryKeyValueStore store;
    SimWorld world(m_Content.Root().string(), store);
    // Created after the world, to count the messages of the load and not those of building the
    // world.
    engine::LogCapture log;
    EXPECT_FALSE(world.m_Scene.LoadSceneNow("Game"));
    const auto& error = world.m_Content.GetLastError();
    // ASSERT and not EXPECT, since the error is dereferenced next.
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(Names(*error)) << error->ToString();
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::ERROR);
    // Stops the test here on an empty list, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << "one message for the one problem";
    EXPECT_NE(errors[0].find(error->ToString()), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Traps, ContentTrapTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TrapCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

} // namespace
