/*
 * Feeds broken content to the loader and checks the one error it returns, by file, JSON path and
 * message. Each BrokenCase lists files to write over a copy of the fixture content; the
 * BrokenContent fixture lays them out, and a single parameterised test builds the scene "Broken"
 * and compares the error. That test also requires the scene to end up empty with no component
 * awoken, so a failed load leaves nothing half built. Separate tests cover the error's text form
 * and the refusal of paths passed in by code.
 */
#include "ContentTypes.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using bagcheck_test::AwakeNotes;
using bagcheck_test::ContentFixtures;
using bagcheck_test::MakeTestTypes;
using bagcheck_test::TempFolder;
using engine::ContentError;
using engine::ContentLibrary;
using engine::LogCapture;
using engine::Scene;
using testing::HasSubstr;

// A scene whose first entity is sound, with an instance of a template: a failure further on must undo it
// too. The broken part is the second entity, so its paths start with /entities/1.
std::string SceneWith(const std::string& _Entity)
{
    // _Entity is pasted into the list as it stands, so it may hold several entities: DuplicateId
    // passes two, which land at /entities/1 and /entities/2. "Early" has a Probe and a template
    // instance, so both kinds of object exist to be undone.
    return R"({"entities": [{"name": "Early", "components": [{"type": "Probe"}],
                             "children": [{"template": "prefabs/Pair"}]}, )" +
           _Entity + "]}";
}

// A scene whose second entity has one AllFields component with the given fields.
std::string FieldsWith(const std::string& _Fields)
{
    // The text follows a comma, so _Fields must not be empty. The id "holder" lets a case point a
    // reference at this same entity.
    return SceneWith(R"({"id": "holder", "components": [{"type": "AllFields", )" + _Fields + "}]}");
}

using Files = std::vector<std::pair<std::string, std::string>>;

// The file name must match the scene name "Broken" that the test asks for.
Files Broken(const std::string& _Scene)
{
    return {{"scenes/Broken.json", _Scene}};
}

// One row of the table: what to write, and where and how the load must fail.
struct BrokenCase
{
    const char* m_Name;
    // Written into a copy of the fixture content; the test builds the scene "Broken".
    Files m_Files;
    // What the error names: a file inside the content folder, a JSON path in it, a part of the message.
    std::string m_File;
    // Empty when the error concerns the file as a whole, such as bad JSON or a failed validation.
    std::string m_JsonPath;
    // Matched as a substring, so a row can stop before text that varies, as "there is no file "
    // does before the path.
    std::string m_Fragment;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the struct's raw bytes.
void PrintTo(const BrokenCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

// A path inside the AllFields component of FieldsWith.
std::string FieldPath(const std::string& _Rest)
{
    // Index 1 is the entity SceneWith puts after "Early", and component 0 is the AllFields that
    // FieldsWith gives it.
    return "/entities/1/components/0" + _Rest;
}

// The error belongs to the file that holds the bad value, which need not be the scene: a bad field
// inside a template names the template's file. For the asset cycle, the scene loads A, A needs B,
// and B asks for A again, so the error is in B.json at /m_Next and the chain reads A -> B -> A.
// The two templates holding each other are reported in Ping.json, with a chain that starts and
// ends at Pong.
std::vector<BrokenCase> BrokenCases()
{
    return {
        {"BadJson", Broken("{\n  \"entities\": [\n    { \"name\": \"A\",, }\n  ]\n}"), "scenes/Broken.json",
         "", "not valid JSON at line 3, column 19"},
        {"NotAScene", Broken(R"({"things": []})"), "scenes/Broken.json", "",
         "expected a scene {\"entities\": [...]}"},
        {"MissingScene", {}, "scenes/Broken.json", "", "the file cannot be read"},
        {"UnknownComponentType", Broken(SceneWith(R"({"components": [{"type": "AllField"}]})")),
         "scenes/Broken.json", FieldPath("/type"),
         "unknown component type 'AllField' (known types: AllFields, Linker, Probe)"},
        {"UnknownFieldListsTheKnownOnes",
         Broken(SceneWith(R"({"components": [{"type": "Probe", "m_Valeu": 3}]})")), "scenes/Broken.json",
         FieldPath("/m_Valeu"), "unknown field 'm_Valeu' of Probe (its fields: m_Other, m_Value)"},
        {"TextForANumber", Broken(FieldsWith(R"("m_Speed": "fast")")), "scenes/Broken.json",
         FieldPath("/m_Speed"), "expected a number, found the text \"fast\""},
        {"FractionForAnInt", Broken(FieldsWith(R"("m_Count": 2.5)")), "scenes/Broken.json",
         FieldPath("/m_Count"), "expected a whole number, found the number 2.5"},
        {"BeyondInt32", Broken(FieldsWith(R"("m_Count": 3000000000)")), "scenes/Broken.json",
         FieldPath("/m_Count"), "expected a 32-bit whole number, found the number 3000000000"},
        {"BeyondFloat", Broken(FieldsWith(R"("m_Speed": 1e39)")), "scenes/Broken.json", FieldPath("/m_Speed"),
         "expected a number within the float range"},
        {"ThreeNumbersForAVec2", Broken(FieldsWith(R"("m_Range": [1, 2, 3])")), "scenes/Broken.json",
         FieldPath("/m_Range"), "expected a list of 2 numbers, found a list of 3"},
        {"TextInsideAVector", Broken(FieldsWith(R"("m_Offset": [0, "up", 0])")), "scenes/Broken.json",
         FieldPath("/m_Offset/1"), "expected a number, found the text \"up\""},
        {"BadFieldInAListOfRecords", Broken(FieldsWith(R"("m_Steps": [{"m_Label": "a"}, {"m_Range": [1]}])")),
         "scenes/Broken.json", FieldPath("/m_Steps/1/m_Range"),
         "expected a list of 2 numbers, found a list of 1"},
        {"UnknownKeyInANestedRecord", Broken(FieldsWith(R"("m_Plan": {"m_First": {"m_Lable": "x"}})")),
         "scenes/Broken.json", FieldPath("/m_Plan/m_First/m_Lable"),
         "unknown field 'm_Lable' of this record (its fields: m_Label, m_Range, m_Weights)"},
        // "type" belongs to the component object only.
        {"TypeKeyInANestedRecord", Broken(FieldsWith(R"("m_Plan": {"type": "Plan"})")), "scenes/Broken.json",
         FieldPath("/m_Plan/type"), "unknown field 'type'"},
        {"CurveWithoutKeys", Broken(FieldsWith(R"("m_Curve": [[0, 1]])")), "scenes/Broken.json",
         FieldPath("/m_Curve"), "expected a curve {\"keys\": "},
        {"CurveWithAWordForATangent", Broken(FieldsWith(R"("m_Curve": {"keys": [[0, 1, "steep", 0]]})")),
         "scenes/Broken.json", FieldPath("/m_Curve/keys/0/2"),
         "expected a tangent (a number, \"Infinity\" or \"-Infinity\"), found the text \"steep\""},
        {"DanglingReference", Broken(FieldsWith(R"("m_Target": {"ref": "nobody"})")), "scenes/Broken.json",
         FieldPath("/m_Target"), "no entity with the id 'nobody' in this file"},
        {"DanglingSceneReference", Broken(FieldsWith(R"("m_Target": {"scene": "nobody"})")),
         "scenes/Broken.json", FieldPath("/m_Target"), "no object with the id 'nobody' in the loaded scene"},
        // A child's id is scoped under its parent's: "holder/hands", never "hands".
        {"ChildIdWithoutItsScope",
         Broken(SceneWith(
             R"({"id": "holder", "components": [{"type": "AllFields", "m_Target": {"ref": "hands"}}],
                              "children": [{"id": "hands"}]})")),
         "scenes/Broken.json", FieldPath("/m_Target"), "no entity with the id 'hands' in this file"},
        {"ReferenceMalformed", Broken(FieldsWith(R"("m_Target": "holder")")), "scenes/Broken.json",
         FieldPath("/m_Target"),
         "expected a reference {\"ref\": \"id\"} or {\"scene\": \"id\"} or null, found the text \"holder\""},
        {"ComponentReferenceToAnEntityWithoutIt", Broken(FieldsWith(R"("m_Probe": {"ref": "holder"})")),
         "scenes/Broken.json", FieldPath("/m_Probe"),
         "the entity 'holder' has no component bagcheck_test::Probe"},
        {"AssetOfTheWrongType", Broken(FieldsWith(R"("m_Size": {"asset": "data/sizes/Paint"})")),
         "scenes/Broken.json", FieldPath("/m_Size"),
         "expected an asset of type bagcheck_test::Size, found 'data/sizes/Paint' of another type"},
        {"MissingAsset", Broken(FieldsWith(R"("m_Size": {"asset": "data/sizes/Huge"})")),
         "scenes/Broken.json", FieldPath("/m_Size"),
         "cannot load the asset 'data/sizes/Huge': there is no file "},
        {"TemplatePathGoingUp", Broken(FieldsWith(R"("m_Coin": {"template": "prefabs/../prefabs/Pair"})")),
         "scenes/Broken.json", FieldPath("/m_Coin"), "'..', '.' and empty folder names are refused"},
        {"AbsoluteTemplatePath", Broken(FieldsWith(R"("m_Coin": {"template": "/prefabs/Pair"})")),
         "scenes/Broken.json", FieldPath("/m_Coin"), "absolute paths are refused"},
        {"TemplatePathWithBackslashes", Broken(FieldsWith(R"("m_Coin": {"template": "prefabs\\Pair"})")),
         "scenes/Broken.json", FieldPath("/m_Coin"), "backslashes are refused"},
        {"TemplatePathWithAControlCharacter",
         Broken(FieldsWith(R"("m_Coin": {"template": "prefabs/Pair\u0000"})")), "scenes/Broken.json",
         FieldPath("/m_Coin"), "control characters are refused"},
        {"InstancePathGoingUp", Broken(SceneWith(R"({"template": "../prefabs/Pair"})")), "scenes/Broken.json",
         "/entities/1/template", "'..', '.' and empty folder names are refused"},
        {"MissingTemplate", Broken(FieldsWith(R"("m_Coin": {"template": "prefabs/Nope"})")),
         "scenes/Broken.json", FieldPath("/m_Coin"),
         "cannot load the template 'prefabs/Nope': there is no file "},
        {"DuplicateId", Broken(SceneWith(R"({"id": "a"}, {"id": "a"})")), "scenes/Broken.json",
         "/entities/2/id", "the id 'a' is used twice in this file"},
        {"DuplicateChildId", Broken(SceneWith(R"({"id": "a", "children": [{"id": "b"}, {"id": "b"}]})")),
         "scenes/Broken.json", "/entities/1/children/1/id", "the id 'a/b' is used twice in this file"},
        {"IdWithASlash", Broken(SceneWith(R"({"id": "a/b"})")), "scenes/Broken.json", "/entities/1/id",
         "expected an id (a text without '/')"},
        {"UnknownEntityKey", Broken(SceneWith(R"({"compnents": []})")), "scenes/Broken.json",
         "/entities/1/compnents", "unknown entity key 'compnents'"},
        {"InstanceAddingComponents", Broken(SceneWith(R"({"template": "prefabs/Pair", "components": []})")),
         "scenes/Broken.json", "/entities/1/components", "an instance of a template cannot add components"},
        {"BadFieldInsideATemplate",
         {{"scenes/Broken.json", SceneWith(R"({"template": "prefabs/Bad"})")},
          {"prefabs/Bad.json", R"({"entities": [{"components": [{"type": "Probe", "m_Value": "x"}]}]})"}},
         "prefabs/Bad.json",
         "/entities/0/components/0/m_Value",
         "expected a whole number, found the text \"x\""},
        // Filled once the scene exists, but still reported where it was written.
        {"SceneReferenceOfAnInstanceWithoutItsObject", Broken(SceneWith(R"({"template": "prefabs/Seeker"})")),
         "prefabs/Seeker.json", "/entities/0/components/0/m_Manager",
         "no object with the id 'managers' in the loaded scene"},
        {"TemplateWithTwoRoots",
         {{"scenes/Broken.json", SceneWith(R"({"template": "prefabs/Two"})")},
          {"prefabs/Two.json", R"({"entities": [{}, {}]})"}},
         "prefabs/Two.json",
         "",
         "expected a template {\"entities\": [one root entity]}"},
        {"TemplateContainingItself",
         {{"scenes/Broken.json", SceneWith(R"({"template": "prefabs/Again"})")},
          {"prefabs/Again.json",
           R"({"entities": [{"name": "Again", "children": [{"template": "prefabs/Again"}]}]})"}},
         "prefabs/Again.json",
         "/entities/0/children/0/template",
         "the template 'prefabs/Again' contains an instance of itself: prefabs/Again -> prefabs/Again"},
        {"TemplatesContainingEachOther",
         {{"scenes/Broken.json", SceneWith(R"({"template": "prefabs/Ping"})")},
          {"prefabs/Ping.json", R"({"entities": [{"children": [{"template": "prefabs/Pong"}]}]})"},
          {"prefabs/Pong.json", R"({"entities": [{"children": [{"template": "prefabs/Ping"}]}]})"}},
         "prefabs/Ping.json",
         "/entities/0/children/0/template",
         "the template 'prefabs/Pong' contains an instance of itself: prefabs/Pong -> prefabs/Ping -> "
         "prefabs/Pong"},
        {"AssetCycle",
         {{"scenes/Broken.json", FieldsWith(R"("m_Size": {"asset": "data/cycle/A"})")},
          {"data/cycle/A.json", R"({"type": "Size", "m_Next": {"asset": "data/cycle/B"}})"},
          {"data/cycle/B.json", R"({"type": "Size", "m_Next": {"asset": "data/cycle/A"}})"}},
         "data/cycle/B.json",
         "/m_Next",
         "a cycle of asset references: data/cycle/A -> data/cycle/B -> data/cycle/A"},
        {"AssetReferringToItself",
         {{"scenes/Broken.json", FieldsWith(R"("m_Size": {"asset": "data/cycle/A"})")},
          {"data/cycle/A.json", R"({"type": "Size", "m_Next": {"asset": "data/cycle/A"}})"}},
         "data/cycle/A.json",
         "/m_Next",
         "a cycle of asset references: data/cycle/A -> data/cycle/A"},
        {"AssetFailingItsValidation",
         {{"scenes/Broken.json", FieldsWith(R"("m_Size": {"asset": "data/bad/Reversed"})")},
          {"data/bad/Reversed.json", R"({"type": "Size", "m_Range": [60, 20]})"}},
         "data/bad/Reversed.json",
         "",
         "m_Range must go from small to large"},
        {"UnknownAssetType",
         {{"scenes/Broken.json", FieldsWith(R"("m_Size": {"asset": "data/bad/Odd"})")},
          {"data/bad/Odd.json", R"({"type": "Sise"})"}},
         "data/bad/Odd.json",
         "/type",
         "unknown asset type 'Sise' (known types: Paint, Size)"},
        {"AssetReferringToASceneObject",
         {{"scenes/Broken.json", FieldsWith(R"("m_Size": {"asset": "data/bad/Owned"})")},
          {"data/bad/Owned.json", R"({"type": "Size", "m_Owner": {"ref": "holder"}})"}},
         "data/bad/Owned.json",
         "/m_Owner",
         "a data asset cannot reference scene objects"},
    };
}

// GoogleTest builds a new fixture for each row, so every case starts with its own folder, library
// and empty scene.
class BrokenContent : public testing::TestWithParam<BrokenCase>
{
protected:
    // Runs after the members are built, so m_Library is created while its folder is still empty.
    // The test relies on files being read when the scene is asked for and not at construction.
    void SetUp() override
    {
        // Working on a copy lets a row add or replace files without changing the fixtures the
        // other tests share.
        std::filesystem::copy(ContentFixtures(), m_Folder.Path(), std::filesystem::copy_options::recursive);
        for (const auto& [path, text] : GetParam().m_Files)
        {
            // An ofstream does not create folders, and rows use new ones such as data/cycle.
            std::filesystem::create_directories((m_Folder / path).parent_path());
            // Binary mode keeps line ends as written. The temporary stream closes at the end of
            // the statement, so the text is on disk before the load.
            std::ofstream(m_Folder / path, std::ios::binary) << text;
        }
    }

    TempFolder m_Folder;
    // Declared before m_Scene and so destroyed after it, which lets it take lines logged while the
    // scene is torn down.
    LogCapture m_Log;
    engine::TypeRegistry m_Types = MakeTestTypes();
    // Uses m_Folder and m_Types in its initialiser, so both must stay declared above it.
    ContentLibrary m_Library{m_Folder.Path(), m_Types};
    Scene m_Scene;
};

TEST_P(BrokenContent, StopsTheLoadWithOneMessageNamingFileAndPath)
{
    const BrokenCase& param = GetParam();
    // Starts empty, so what the checks below find was put there by this load.
    ContentError error;
    EXPECT_FALSE(m_Library.BuildScene(m_Scene, "Broken", error));
    // The paths are compared as text, so the expected one is normalised to match the loader's
    // spelling.
    EXPECT_EQ(error.m_File, (m_Folder / param.m_File).lexically_normal().string());
    EXPECT_EQ(error.m_JsonPath, param.m_JsonPath);
    EXPECT_THAT(error.m_Message, HasSubstr(param.m_Fragment));
    // Zero means that "Early" and its template instance, which come before the broken entity, were
    // removed too.
    EXPECT_EQ(m_Scene.CountEntities(), 0u);
    // An awoken Probe leaves a note in the log, so an empty list shows the failure came before the
    // first Awake, even for the sound entity.
    EXPECT_TRUE(AwakeNotes(m_Log).empty());
}

// The row's name becomes part of the test's name, so it must be unique and use just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Content, BrokenContent, testing::ValuesIn(BrokenCases()),
                         [](const testing::TestParamInfo<BrokenCase>& _Info) { return _Info.param.m_Name; });

TEST(ContentErrorText, NamesFileJsonPathAndMessage)
{
    const ContentError error{"content/scenes/Game.json", "/entities/0/m_Speed", "expected a number"};
    EXPECT_EQ(error.ToString(), "content/scenes/Game.json: /entities/0/m_Speed: expected a number");
    // An empty JSON path is shown as "/". The outer parentheses keep the macro from splitting its
    // arguments at the commas inside the braces.
    EXPECT_EQ((ContentError{"a.json", "", "not valid JSON"}.ToString()), "a.json: /: not valid JSON");
}

// The same refusals hold for paths given by code.
TEST(ContentPath, OnlyRelativePathsInsideTheFolderAreSafe)
{
    struct PathCase
    {
        std::string m_Path;
        bool m_Safe;
    };
    // The text with a NUL is given its length, 3, because a plain literal would end at the NUL and
    // leave "a", an acceptable path. "prefabs/" is refused even though nothing follows the slash.
    const PathCase cases[] = {
        {"prefabs/Coin", true},
        {"data/chara/Size", true},
        {"Coin", true},
        {"", false},
        {"/etc/passwd", false},
        {"C:/content/x", false},
        {"prefabs/../Coin", false},
        {"../Coin", false},
        {"prefabs/./Coin", false},
        {"prefabs//Coin", false},
        {"prefabs/", false},
        {"prefabs\\Coin", false},
        {std::string("a\0b", 3), false},
        {"prefabs/Coin\n", false},
    };
    for (const PathCase& each : cases)
    {
        // A new string for each path, so a reason left by an earlier refusal cannot reach the next
        // check.
        std::string why;
        EXPECT_EQ(ContentLibrary::IsSafePath(each.m_Path, why), each.m_Safe) << "'" << each.m_Path << "'";
        // A reason must be given exactly when the path is refused.
        EXPECT_EQ(why.empty(), each.m_Safe) << "'" << each.m_Path << "': " << why;
    }
}

TEST(ContentPath, CodeAskingForAnUnsafePathIsRefusedBeforeAnyRead)
{
    engine::TypeRegistry types = MakeTestTypes();
    // The library's root is the prefabs folder itself, so going up one level reaches a real file.
    // A refusal therefore cannot be mistaken for a missing file.
    ContentLibrary library(ContentFixtures() / "prefabs", types);
    ContentError error;
    // "../data/sizes/Large" exists beside the folder, but is outside it.
    EXPECT_EQ(library.LoadAsset("../data/sizes/Large", error), nullptr);
    EXPECT_THAT(error.m_Message, HasSubstr("is refused"));
    // The same error object is used again, so the second message has to replace the first.
    EXPECT_FALSE(library.LoadTemplate("/prefabs/Pair", error));
    EXPECT_THAT(error.m_Message, HasSubstr("absolute paths are refused"));
}

} // namespace
