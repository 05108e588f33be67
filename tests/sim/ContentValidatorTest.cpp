/*
 * Checks ContentValidator from three sides: the shipped content must give no problem, each row of
 * c_BrokenCases must give the problem it describes, and further tests cover what one edit cannot
 * show, such as several problems at once, missing files and the result of Run. Content is only
 * broken inside a ContentCopy, so the shipped folder is just read. Finds() looks for the wanted
 * problem among those reported, and Describe() prints the whole list when a check fails. The last
 * test stands apart and covers how SimOptions parses --validate.
 */
#include "ContentValidator.h"
#include "ContentCopy.h"
#include "SimOptions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The first component of the entity at _Entity whose type is _Type.
Json& ComponentOf(Json& _Entity, const std::string& _Type)
{
    // Iterates by reference, so that what the caller assigns through the result changes the
    // document being edited.
    for (Json& component : _Entity["components"])
        if (component["type"] == _Type)
            return component;
    // There is no component to refer to, so the entity itself is returned; the test has been
    // marked as failed by then.
    ADD_FAILURE() << "no component " << _Type;
    return _Entity;
}

// The child of the first entity whose id is _Id.
Json& ChildWithId(Json& _Template, const std::string& _Id)
{
    // value() gives the empty string for a child without an id, where operator[] would add a null
    // id to the document.
    for (Json& child : _Template["entities"][0]["children"])
        if (child.value("id", std::string()) == _Id)
            return child;
    ADD_FAILURE() << "no child " << _Id;
    return _Template;
}

// Finds the component in whichever entity holds it, but the expected paths in c_BrokenCases name
// /entities/0/components/8 for AirportManager. Moving that component in the scene therefore leaves
// the edits working and the paths wrong.
Json& SceneComponent(Json& _Scene, const std::string& _Type)
{
    for (Json& entity : _Scene["entities"])
        for (Json& component : entity["components"])
            if (component["type"] == _Type)
                return component;
    ADD_FAILURE() << "no component " << _Type << " in the scene";
    return _Scene;
}

std::string Describe(const std::vector<engine::ContentError>& _Problems)
{
    std::string text;
    for (const engine::ContentError& problem : _Problems)
        text += "  " + problem.ToString() + "\n";
    return text;
}

// File and path have to be equal, while _Words may stand anywhere in the message. With empty
// _Words any message matches, so the check is then about the place alone.
bool Finds(const std::vector<engine::ContentError>& _Problems, const std::string& _File,
           const std::string& _Path, const std::string& _Words)
{
    for (const engine::ContentError& problem : _Problems)
        if (problem.m_File == _File && problem.m_JsonPath == _Path &&
            problem.m_Message.find(_Words) != std::string::npos)
            return true;
    return false;
}

TEST(ContentValidatorTest, ShippedContentIsClean)
{
    ContentValidator validator(BAGCHECK_CONTENT_DIR);
    const auto problems = validator.Validate();
    EXPECT_TRUE(problems.empty()) << Describe(problems);
    // A folder in which nothing was read would have no problems either; the file count shows that
    // the content was really visited.
    EXPECT_GT(validator.GetFileCount(), 50);
}

// One change to one file, with the JSON path and the words the checker has to answer with. The
// paths can be plain literals because none is looked up at run time.
struct BrokenCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique in the table.
    const char* m_Name;
    const char* m_File;
    std::function<void(Json&)> m_Break;
    const char* m_JsonPath;
    const char* m_Words;
};

// Adds nothing to the base but the parameter type; the test body makes its own ContentCopy.
class ContentValidatorBrokenTest : public testing::TestWithParam<BrokenCase>
{
};

TEST_P(ContentValidatorBrokenTest, NamesFilePathAndExpectation)
{
    const BrokenCase& broken = GetParam();
    ContentCopy content;
    content.Edit(broken.m_File, broken.m_Break);
    const auto problems = ContentValidator(content.Root()).Validate();
    // One change can upset several rules, so other problems are tolerated and only the wanted one
    // is looked for.
    EXPECT_TRUE(Finds(problems, content.File(broken.m_File), broken.m_JsonPath, broken.m_Words))
        << "wanted " << broken.m_JsonPath << " '" << broken.m_Words << "' in\n"
        << Describe(problems);
}

// Numbers in the paths are array indexes counted from 0, so m_Details/2 is the third detail. Rows
// that write a component's index in the path rely on the order of components in the shipped file.
const BrokenCase c_BrokenCases[] = {
    {"ShapeLockedAtStart", "data/chara/Shape", [](Json& _D) { _D["m_IsUnlockAtStart"] = false; },
     "/m_IsUnlockAtStart", "unlocked from the start"},
    {"OneShape", "data/chara/Shape", [](Json& _D) { _D["m_Shapes"] = Json::array({_D["m_Shapes"][0]}); },
     "/m_Shapes", "at least two shapes, found 1"},
    {"OneColour", "data/chara/Color", [](Json& _D) { _D["m_Colors"] = Json::array({_D["m_Colors"][0]}); },
     "/m_Colors", "at least two colours"},
    {"NoDestination", "data/chara/Destination", [](Json& _D) { _D["m_DestinationList"] = Json::array(); },
     "/m_DestinationList", "at least two destinations, found 0"},
    {"SizeRangeReversed", "data/chara/Size",
     [](Json& _D) {
         // Two bare numbers in braces become a JSON array, here [90, 40], and 90 < 40 is false.
         _D["m_SizeRange"] = {90, 40};
     },
     "/m_SizeRange", "x < y"},
    {"WeightRangeEmpty", "data/chara/Weight",
     [](Json& _D) {
         // Equal ends are refused as well, since 10 < 10 is false.
         _D["m_WeightRange"] = {10, 10};
     },
     "/m_WeightRange", "x < y"},
    {"SetupMissingARule", "data/tutorials/Opening",
     [](Json& _D) { _D["m_DayPnjSetup"][1]["m_PnjLuggageChara"] = Json::array(); },
     "/m_DayPnjSetup/1/m_PnjLuggageChara", "every setup lists every rule"},
    {"SetupListsAnotherKind", "data/tutorials/Opening",
     [](Json& _D)
     {
         // The entries already there stay, so the setup is wrong by an extra kind and not by a
         // missing rule, which the row above covers.
         _D["m_DayPnjSetup"][1]["m_PnjLuggageChara"].push_back(
             {{"m_Chara", {{"asset", "data/chara/Color"}}}, {"m_Value", 0}});
     },
     "/m_DayPnjSetup/1/m_PnjLuggageChara", "Chara_Color"},
    {"FirstSetupWithoutShape", "data/tutorials/Opening",
     [](Json& _D)
     {
         // The rules and the setups are replaced together. Changing only one side would also break
         // the rule that every setup lists every rule; this way the day agrees with itself and
         // lacks only the shape kind.
         _D["m_DayRules"] = {{{"m_Chara", {{"asset", "data/chara/Color"}}}, {"m_Value", 1}}};
         for (Json& setup : _D["m_DayPnjSetup"])
             setup["m_PnjLuggageChara"] = {{{"m_Chara", {{"asset", "data/chara/Color"}}}, {"m_Value", 0}}};
     },
     "/m_DayPnjSetup/0/m_PnjLuggageChara", "expected the shape kind"},
    {"DuplicateDetailKey", "prefabs/luggage/Model_Suitcase",
     [](Json& _D) {
         // The third detail is pointed at the part the first one already uses. The problem is
         // expected at the later entry, with the earlier one quoted as the holder of the key.
         ComponentOf(_D["entities"][0], "LuggageModel")["m_Details"][2] = {{"ref", "drugs"}};
     },
     "/entities/0/components/0/m_Details/2", "'Chara_Drugs' is the key of m_Details/0"},
    {"EmptyScanPictures", "prefabs/stations/ScannerWeapon",
     [](Json& _D)
     {
         // The edit finds DisplayWeapon by its type, but the expected path holds its position, so
         // it has to stay the third component of the prefab.
         ComponentOf(_D["entities"][0], "DisplayWeapon")["m_ScannerTextures"][1]["m_GoodTextures"] =
             Json::array();
     },
     "/entities/0/components/2/m_ScannerTextures/1/m_GoodTextures", "at least one picture"},
    {"LevelWithoutKind", "scenes/Game",
     [](Json& _D) { SceneComponent(_D, "AirportManager")["m_AirportLvls"][2].erase("m_UnlockedCurrChara"); },
     "/entities/0/components/8/m_AirportLvls/2/m_UnlockedCurrChara", "naming the kind"},
    {"LevelKindWithoutShowcase", "scenes/Game",
     [](Json& _D)
     {
         // The asset named here exists, so the reference can be followed; what is wrong is that
         // the shape kind has no m_UnlockablePrefab.
         SceneComponent(_D, "AirportManager")["m_AirportLvls"][3]["m_UnlockedCurrChara"] = {
             {"asset", "data/chara/Shape"}};
     },
     "/entities/0/components/8/m_AirportLvls/3/m_UnlockedCurrChara",
     "data/chara/Shape has no m_UnlockablePrefab"},
    {"NoAirportLevel", "scenes/Game",
     [](Json& _D) { SceneComponent(_D, "AirportManager")["m_AirportLvls"] = Json::array(); },
     "/entities/0/components/8/m_AirportLvls", "at least one airport level"},
    {"DuplicateUpgradeKey", "resources/UpgradeLine/NEW_LINE", [](Json& _D) { _D["m_Key"] = "BUY_SLOT"; },
     "/m_Key", "'BUY_SLOT' is the key of"},
    {"TwoRecordsOfOneKind", "resources/UpgradeLine/NEW_LINE",
     [](Json& _D) { _D["type"] = "IncrementalData_NewSpot"; }, "/type",
     "expected one upgrade record of type IncrementalData_NewSpot"},
    {"FieldOfTheWrongType", "data/chara/Heat", [](Json& _D) { _D["m_IsUnlockAtStart"] = "no"; },
     "/m_IsUnlockAtStart", ""},
    {"PolicemanWaitsAcrossTheHall", "prefabs/lines/LinePath",
     [](Json& _D) {
         // Together with the next row this places the scolding point at z -2.5 on the same x: from
         // -9 it is 6.50 units away, from -2.6 only 0.10. Moving that point in the shipped prefab
         // changes both expected distances.
         ChildWithId(_D, "policeWait")["transform"]["position"] = {-2.2, 0, -9};
     },
     "/entities/0/components/0/m_PolicemanPath",
     "waits 6.50 units from the scolding point; expected between 0.60"},
    {"PolicemanOnThePassengersSpot", "prefabs/lines/LinePath",
     [](Json& _D) {
         // The near end of the range: 0.10 units is less than the 0.60 that the row above expects
         // as the least distance.
         ChildWithId(_D, "policeWait")["transform"]["position"] = {-2.2, 0, -2.6};
     },
     "/entities/0/components/0/m_PolicemanPath", "waits 0.10 units"},
    {"BrokenTemplateReference", "prefabs/luggage/Model_Backpack",
     [](Json& _D) {
         // The message has to repeat the id that could not be found, so that the bad reference can
         // be searched for in the file.
         ComponentOf(_D["entities"][0], "LuggageModel")["m_Renderer"] = {{"ref", "nobody"}};
     },
     "/entities/0/components/0/m_Renderer", "nobody"},
};

// Ends each test's name with its row's m_Name, such as OneShape, where gtest would otherwise put
// the row's index.
INSTANTIATE_TEST_SUITE_P(Rules, ContentValidatorBrokenTest, testing::ValuesIn(c_BrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

// Lines without a policeman path of their own fall back on the desk set's: one waiting point for the
// whole set is beside the first line only, and a set without one leaves its lines without any.
TEST(ContentValidatorTest, EveryLineNeedsAPolicemanPointBesideItsScoldingPoint)
{
    ContentCopy content;
    // The fallback is used only by lines without their own path, so that path is taken out of the
    // shared line prefab first.
    content.Edit("prefabs/lines/LinePath",
                 [](Json& _D) { _D["entities"][0]["components"][0].erase("m_PolicemanPath"); });
    content.Edit(
        "prefabs/lines/DeskSet_4",
        [](Json& _D)
        {
            Json& set = _D["entities"][0];
            // The two ids belong to the children added just below, so the route and the children
            // have to be changed together.
            set["components"][0]["m_PolicemanPathToFollowNodes"] = {{{"ref", "door"}}, {{"ref", "wait"}}};
            // Added at the end of the list, so the lines keep the indexes 0 to 3 that the checks
            // below use.
            set["children"].push_back(
                {{"id", "door"}, {"name", "PoliceDoor"}, {"components", {{{"type", "Node"}}}}});
            set["children"].push_back({{"id", "wait"},
                                       {"name", "Node_Arresting"},
                                       {"transform", {{"position", {-2.7, 0, -1.5}}}},
                                       {"components", {{{"type", "Node"}}}}});
        });
    const auto problems = ContentValidator(content.Root()).Validate();
    const std::string desks = content.File("prefabs/lines/DeskSet_4");
    EXPECT_FALSE(Finds(problems, desks, "/entities/0/children/0", "")) << Describe(problems);
    for (const char* line : {"1", "2", "3"})
        EXPECT_TRUE(Finds(problems, desks, std::string("/entities/0/children/") + line,
                          std::string("the desk set's policeman waits")))
            << line << "\n"
            << Describe(problems);
    // DeskSet_1 was given no route, so with the line's own path gone there is nothing left to fall
    // back on.
    EXPECT_TRUE(Finds(problems, content.File("prefabs/lines/DeskSet_1"), "/entities/0/children/0",
                      "expected a policeman waiting point for line 0"))
        << Describe(problems);
}

TEST(ContentValidatorTest, ReportsEveryProblemNotOnlyTheFirst)
{
    ContentCopy content;
    content.Edit("data/chara/Shape",
                 [](Json& _D)
                 {
                     // Two rules are broken in one file, to show that the first problem does not
                     // end the checks of that file.
                     _D["m_IsUnlockAtStart"] = false;
                     _D["m_Shapes"] = Json::array({_D["m_Shapes"][0]});
                 });
    content.Edit("data/chara/Size", [](Json& _D) { _D["m_SizeRange"] = {5, 1}; });
    // The text stops after a comma, so parsing itself fails. No field can be named then, and the
    // problem is expected with an empty JSON path.
    content.Write("data/chara/Broken", "{\"type\": \"LuggageDrugs\",");
    // Valid JSON with a component type nobody knows: it passes the parser and has to be caught at
    // the type field. As the file is new, it has to be found by going through the folder.
    content.Write("prefabs/Unknown", R"({"entities": [{"components": [{"type": "NoSuchComponent"}]}]})");
    const auto problems = ContentValidator(content.Root()).Validate();
    EXPECT_TRUE(Finds(problems, content.File("data/chara/Shape"), "/m_IsUnlockAtStart", ""))
        << Describe(problems);
    EXPECT_TRUE(Finds(problems, content.File("data/chara/Shape"), "/m_Shapes", "")) << Describe(problems);
    EXPECT_TRUE(Finds(problems, content.File("data/chara/Size"), "/m_SizeRange", "")) << Describe(problems);
    EXPECT_TRUE(Finds(problems, content.File("data/chara/Broken"), "", "not valid JSON at line 1"))
        << Describe(problems);
    EXPECT_TRUE(
        Finds(problems, content.File("prefabs/Unknown"), "/entities/0/components/0/type", "NoSuchComponent"))
        << Describe(problems);
    // The loader's own record check of the shape list says what the rule says already.
    for (const engine::ContentError& problem : problems)
        EXPECT_FALSE(problem.m_File == content.File("data/chara/Shape") && problem.m_JsonPath.empty())
            << problem.ToString();
}

TEST(ContentValidatorTest, MissingShapeKindAndUpgradeKindAreNamedAtTheFolder)
{
    ContentCopy content;
    // Deletes two files the rest of the content counts on, one kind and one upgrade record, to see
    // where a problem is put when its own file is gone.
    fs::remove(content.File("data/chara/Shape"));
    fs::remove(content.File("resources/UpgradeLine/BUY_SLOT"));
    const auto problems = ContentValidator(content.Root()).Validate();
    // A missing file offers no place to point at, so the content root stands as the file and the
    // JSON path is empty.
    EXPECT_TRUE(Finds(problems, content.Root().string(), "", "expected a data asset of type LuggageShape"))
        << Describe(problems);
    EXPECT_TRUE(Finds(problems, content.Root().string(), "", "IncrementalData_NewSpot, found none"))
        << Describe(problems);
    // A file naming the missing one says where it names it.
    EXPECT_TRUE(
        Finds(problems, content.File("data/tutorials/Opening"), "/m_DayRules/0/m_Chara", "data/chara/Shape"))
        << Describe(problems);
}

TEST(ContentValidatorTest, RunPrintsEachProblemAndExitsWithItsVerdict)
{
    ContentCopy content;
    content.Edit("data/chara/Size", [](Json& _D) { _D["m_SizeRange"] = {5, 1}; });
    // Run prints to a FILE*, so an unnamed temporary file, which disappears when closed, catches
    // the output.
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(ContentValidator::Run(content.Root().string(), out), ContentValidator::c_Problems);
    // Run leaves the position after its last output, so reading has to go back to the start.
    std::rewind(out);
    std::string printed;
    // An int and not a char, so that EOF stays distinct from a byte of value 0xFF.
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out))
        printed += static_cast<char>(c);
    std::fclose(out);
    // A printed problem reads as file, JSON path and message, joined by ": ".
    EXPECT_NE(printed.find(content.File("data/chara/Size") + ": /m_SizeRange: expected [x, y] with x < y"),
              std::string::npos)
        << printed;
    // The line break directly after the word makes sure that a single problem is counted in the
    // singular.
    EXPECT_NE(printed.find("1 problem\n"), std::string::npos) << printed;

    // A folder that does not exist must not pass as content without problems, which a mistyped
    // path would otherwise achieve.
    std::FILE* none = std::tmpfile();
    EXPECT_EQ(ContentValidator::Run((content.Root() / "no-such-folder").string(), none),
              ContentValidator::c_Problems);
    std::fclose(none);
    std::FILE* clean = std::tmpfile();
    EXPECT_EQ(ContentValidator::Run(BAGCHECK_CONTENT_DIR, clean), ContentValidator::c_Clean);
    std::fclose(clean);
}

TEST(ContentValidatorTest, ValidateOptionTakesAnOptionalFolder)
{
    struct Case
    {
        std::vector<std::string> m_Args;
        std::string m_Folder;
        int m_Days;
    };
    // Rows without --days expect 10, the value m_Days keeps by default. In the third row "--days"
    // follows --validate directly and must be read as the next option, not as the folder: the
    // folder stays empty and 3 days are still set.
    const Case cases[] = {{{"--validate"}, "", 10},
                          {{"--validate", "some/dir"}, "some/dir", 10},
                          {{"--validate", "--days", "3"}, "", 3},
                          {{"--days", "4", "--validate", "x"}, "x", 4}};
    for (const Case& each : cases)
    {
        SimOptions options;
        ASSERT_FALSE(SimOptions::Parse(each.m_Args, options)) << each.m_Args[0];
        EXPECT_TRUE(options.m_Validate);
        EXPECT_EQ(options.m_ValidateFolder, each.m_Folder);
        EXPECT_EQ(options.m_Days, each.m_Days);
    }
    // Without the option, validation has to stay off even though other arguments are parsed.
    SimOptions plain;
    ASSERT_FALSE(SimOptions::Parse({"--days", "2"}, plain));
    EXPECT_FALSE(plain.m_Validate);
    EXPECT_NE(std::string(SimOptions::Usage()).find("--validate [DIR]"), std::string::npos);
}

} // namespace
