/*
 * Builds a small scene from JSON through a ContentLibrary and checks that a button's m_OnClick is
 * bound to an operation of a component, or that the load fails with the right file, JSON path and
 * message. The fixture registers the types and operations, writes the scene file into a temporary
 * folder and builds it into its own scene; the tests then click the button and read the counter.
 * The parameterised cases reuse the fixture with bad actions, and the last test works on a
 * registry alone.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/store/TempFolder.h"
#include "engine/ui/Button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

using bagcheck_test::TempFolder;
using engine::Button;
using engine::ContentError;
using engine::ContentLibrary;
using engine::Scene;
using testing::HasSubstr;

namespace
{

class Counter : public engine::Component
{
public:
    void Count() { ++m_Count; }
    void Reset() { m_Count = 0; }
    int m_Count = 0;
};

// A menu entity with a counter, a plain entity, and a button whose m_OnClick is given by each test.
std::string SceneWithAction(const std::string& _OnClick)
{
    // _OnClick is pasted in as raw JSON, so a test can pass an object, null or a bare number.
    return R"({"entities": [
        {"id": "menu", "name": "Menu", "components": [{"type": "Counter"}]},
        {"id": "plain", "name": "Plain"},
        {"name": "Play", "components": [{"type": "Button", "m_OnClick": )" +
           _OnClick + "}]}]}";
}

// The button is the third entity and its Button the first component, hence the indices 2 and 0.
// Reordering the entities in SceneWithAction changes this path too.
const std::string c_ActionPath = "/entities/2/components/0/m_OnClick";

class UIActionContentTest : public testing::Test
{
protected:
    UIActionContentTest()
    {
        m_Types.RegisterComponent<Counter>("Counter");
        m_Types.RegisterComponent<Button>("Button");
        // These two names are what the UnknownOperation case expects to see listed. Button gets no
        // operation, which the TypeWithoutOperations case relies on for its "none".
        m_Types.RegisterOperation<Counter>("Count", &Counter::Count);
        m_Types.RegisterOperation<Counter>("Reset", &Counter::Reset);
        m_Library = std::make_unique<ContentLibrary>(m_Folder.Path(), m_Types);
    }

    void Write(const std::string& _Path, const std::string& _Text)
    {
        const std::filesystem::path file = m_Folder / _Path;
        // An ofstream does not create folders, so scenes/ or prefabs/ has to exist before the file
        // is opened.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream dies at the end of the statement, which flushes and closes the file
        // before the library reads it.
        std::ofstream(file) << _Text;
    }

    bool Build(const std::string& _OnClick, ContentError& _Error)
    {
        Write("scenes/Test.json", SceneWithAction(_OnClick));
        return m_Library->BuildScene(m_Scene, "Test", _Error);
    }

    // The lookup goes by type, so it is unambiguous only while the scene holds one Button. The
    // popup test reaches its second button through the instance instead.
    Button* PlayButton() const { return m_Scene.FindObjectOfType<Button>(); }
    Counter* MenuCounter() const { return m_Scene.FindObjectOfType<Counter>(); }

    // Members are destroyed in reverse order, so the folder and the registry outlive the library
    // built from them.
    TempFolder m_Folder;
    engine::TypeRegistry m_Types;
    std::unique_ptr<ContentLibrary> m_Library;
    Scene m_Scene;
};

TEST_F(UIActionContentTest, ABoundOperationIsCalledOnItsTarget)
{
    ContentError error;
    ASSERT_TRUE(Build(R"({"ref": "menu", "component": "Counter", "operation": "Count"})", error))
        << error.ToString();
    ASSERT_TRUE(PlayButton()->m_OnClick.IsSet());
    EXPECT_EQ(PlayButton()->m_OnClick.GetTarget(), MenuCounter());
    EXPECT_EQ(PlayButton()->m_OnClick.GetOperation(), "Count");
    EXPECT_TRUE(PlayButton()->Click());
    EXPECT_TRUE(PlayButton()->Click());
    EXPECT_EQ(MenuCounter()->m_Count, 2);
}

TEST_F(UIActionContentTest, NullLeavesTheButtonUnbound)
{
    ContentError error;
    ASSERT_TRUE(Build("null", error)) << error.ToString();
    EXPECT_FALSE(PlayButton()->m_OnClick.IsSet());
    EXPECT_FALSE(PlayButton()->Click());
}

TEST_F(UIActionContentTest, AButtonInATemplateReachesAnObjectOfTheLoadedScene)
{
    // The target is named with "scene" rather than "ref", because "menu" is an id of the loaded
    // scene and not of an entity in this template.
    Write("prefabs/Popup.json", R"({"entities": [{"name": "Popup", "components": [{"type": "Button",
        "m_OnClick": {"scene": "menu", "component": "Counter", "operation": "Count"}}]}]})");
    ContentError error;
    // The scene's own button is left unbound, so the single count at the end can only come from
    // the popup's button.
    ASSERT_TRUE(Build("null", error)) << error.ToString();
    const engine::Prefab popup = m_Library->LoadTemplate("prefabs/Popup", error);
    ASSERT_TRUE(popup) << error.ToString();
    engine::Entity* instance = popup.Instantiate(m_Scene);
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->GetComponent<Button>()->Click());
    EXPECT_EQ(MenuCounter()->m_Count, 1);
}

struct BadActionCase
{
    const char* m_Name;
    std::string m_OnClick;
    // Appended to c_ActionPath: empty when the action as a whole is refused, or the key at fault,
    // such as "/operation".
    std::string m_PathSuffix;
    std::string m_Message;
};

std::ostream& operator<<(std::ostream& _Out, const BadActionCase& _Case)
{
    return _Out << _Case.m_Name;
}

class BadActionTest : public UIActionContentTest, public testing::WithParamInterface<BadActionCase>
{
};

TEST_P(BadActionTest, IsRefusedAtLoadWithWhereAndWhy)
{
    ContentError error;
    ASSERT_FALSE(Build(GetParam().m_OnClick, error));
    EXPECT_THAT(error.m_File, HasSubstr("Test.json"));
    EXPECT_EQ(error.m_JsonPath, c_ActionPath + GetParam().m_PathSuffix);
    EXPECT_THAT(error.m_Message, HasSubstr(GetParam().m_Message));
    // A refused load leaves nothing behind, not even the menu and plain entities, which are valid
    // in themselves.
    EXPECT_EQ(m_Scene.GetRootCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, BadActionTest,
    testing::Values(
        BadActionCase{"UnknownOperation", R"({"ref": "menu", "component": "Counter", "operation": "Nope"})",
                      "/operation",
                      "the component type Counter has no operation 'Nope' (its operations: Count, Reset)"},
        BadActionCase{"TypeWithoutOperations",
                      R"({"ref": "menu", "component": "Button", "operation": "Count"})", "/operation",
                      "has no operation 'Count' (its operations: none)"},
        BadActionCase{"UnknownComponentType",
                      R"({"ref": "menu", "component": "Missing", "operation": "Count"})", "/component",
                      "unknown component type 'Missing'"},
        BadActionCase{"TargetWithoutTheComponent",
                      R"({"ref": "plain", "component": "Counter", "operation": "Count"})", "",
                      "the entity 'plain' has no component Counter"},
        BadActionCase{"UnknownTarget", R"({"ref": "nobody", "component": "Counter", "operation": "Count"})",
                      "", "no entity with the id 'nobody'"},
        BadActionCase{"NoOperation", R"({"ref": "menu", "component": "Counter"})", "",
                      "expected an operation"},
        BadActionCase{"BothRefAndScene", R"({"ref": "menu", "scene": "menu", "component": "Counter"})", "",
                      "expected an operation"},
        BadActionCase{"ANumber", "3", "", "expected an operation"}),
    [](const testing::TestParamInfo<BadActionCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST(TypeRegistryOperationTest, OperationsAreFoundByTheRegisteredTypeName)
{
    engine::TypeRegistry types;
    // An operation may be registered ahead of its component type. It can be looked up only once
    // RegisterComponent has given that type a name.
    types.RegisterOperation<Counter>("Count", &Counter::Count);
    EXPECT_EQ(types.FindOperation("Counter", "Count"), nullptr); // the type itself is not registered yet
    types.RegisterComponent<Counter>("Counter");
    ASSERT_NE(types.FindOperation("Counter", "Count"), nullptr);
    EXPECT_EQ(types.FindOperation("Counter", "Other"), nullptr);
    EXPECT_EQ(types.OperationNames("Counter"), (std::vector<std::string>{"Count"}));
    EXPECT_TRUE(types.OperationNames("Unknown").empty());
}

} // namespace
