/*
 * Checks what ContentLibrary does with symbolic links: a link that ends outside the content folder
 * is refused, and one that stays inside loads. The fixture works on a temporary copy of the test
 * content, so links can be made without touching the source tree. The refusals are tested along
 * two paths, through a scene file that names the link and through code that asks for the path
 * directly. In each test the links and the extra scene files are made first, then the library is
 * built over the folder, then it is asked to load.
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
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::ContentFixtures;
using bagcheck_test::MakeTestTypes;
using bagcheck_test::Size;
using bagcheck_test::TempFolder;
using engine::ContentError;
using engine::ContentLibrary;
using engine::Scene;
using testing::HasSubstr;

// Both outside files are well-formed content. The asset names a registered type and leaves m_Range
// at {0, 0}, which passes Size::Validate, so a refusal has to come from the link and not from the
// text.
constexpr const char* c_OutsideTemplate = R"({"entities": [{"name": "Outsider"}]})";
constexpr const char* c_OutsideAsset = R"({"type": "Size", "m_SaveKey": "Outside"})";

// Parent folders are made first because an ofstream does not create them. The stream is a
// temporary that closes at the end of its statement, so the text is on disk before a library reads
// it.
void WriteFile(const std::filesystem::path& _File, const std::string& _Text)
{
    std::filesystem::create_directories(_File.parent_path());
    std::ofstream(_File, std::ios::binary) << _Text;
}

// A copy of the fixture content in content/, and files beside it, in outside/, that links inside the
// content lead to.
class ContentLinks : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::copy(ContentFixtures(), m_Content, std::filesystem::copy_options::recursive);
        WriteFile(m_Outside / "Evil.json", c_OutsideTemplate);
        WriteFile(m_Outside / "Size.json", c_OutsideAsset);
        WriteFile(m_Outside / "scenes" / "Out.json", R"({"entities": []})");
    }

    // _Inside is relative to the content folder. _Target is stored as given: a relative target is
    // resolved from the folder that holds the link, not from the working directory.
    void Link(const std::filesystem::path& _Target, const std::string& _Inside)
    {
        std::filesystem::create_symlink(_Target, m_Content / _Inside);
    }

    // Must stay above m_Content and m_Outside, whose initialisers use it: members are initialised
    // in the order of their declaration.
    TempFolder m_Temp;
    std::filesystem::path m_Content = m_Temp / "content";
    std::filesystem::path m_Outside = m_Temp / "outside";
    engine::LogCapture m_Log;
    engine::TypeRegistry m_Types = MakeTestTypes();
    Scene m_Scene;
};

struct LinkCase
{
    // Becomes part of the test's name, so it must be unique among the cases and hold letters and
    // digits without spaces.
    const char* m_Name;
    // Makes the link, from the outside folder and the content folder.
    std::function<void(const std::filesystem::path&, const std::filesystem::path&)> m_Link;
    // The scene that names the link, built as scenes/Broken.
    std::string m_Scene;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its output
// instead of the raw bytes of the struct.
void PrintTo(const LinkCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

// _Fields is one or more JSON members without braces around them. It may not be empty, as the text
// before it ends in a comma. The closing text ends, in turn, the component, the component list,
// the entity, the entity list and the scene.
std::string SceneWithFields(const std::string& _Fields)
{
    return R"({"entities": [{"components": [{"type": "AllFields", )" + _Fields + "}]}]}";
}

// Covers links to a file and to a folder, named by an entity's template or by a component field,
// then a chain and a relative target. The relative one starts from content/prefabs: "../.." climbs
// to the temporary folder, and "outside/Evil.json" goes down again beside the content.
std::vector<LinkCase> LinkCases()
{
    using Path = const std::filesystem::path&;
    return {
        {"TemplateFileLinkedOut",
         [](Path _Outside, Path _Content)
         { std::filesystem::create_symlink(_Outside / "Evil.json", _Content / "prefabs" / "Out.json"); },
         R"({"entities": [{"template": "prefabs/Out"}]})"},
        {"TemplateFolderLinkedOut",
         [](Path _Outside, Path _Content)
         { std::filesystem::create_symlink(_Outside, _Content / "prefabs" / "ext"); },
         R"({"entities": [{"template": "prefabs/ext/Evil"}]})"},
        {"TemplateFieldThroughALinkedFile",
         [](Path _Outside, Path _Content)
         { std::filesystem::create_symlink(_Outside / "Evil.json", _Content / "prefabs" / "Out.json"); },
         SceneWithFields(R"("m_Coin": {"template": "prefabs/Out"})")},
        {"AssetFileLinkedOut",
         [](Path _Outside, Path _Content) {
             std::filesystem::create_symlink(_Outside / "Size.json",
                                             _Content / "data" / "sizes" / "Out.json");
         },
         SceneWithFields(R"("m_Size": {"asset": "data/sizes/Out"})")},
        {"LinkToALinkOut",
         [](Path _Outside, Path _Content)
         {
             // The first link leads out, and the second leads to the first, which lies inside the
             // content. Looking one step along the second link would find nothing wrong; the whole
             // chain has to be resolved.
             std::filesystem::create_symlink(_Outside / "Size.json", _Content / "data" / "hop.json");
             std::filesystem::create_symlink(_Content / "data" / "hop.json",
                                             _Content / "data" / "sizes" / "Out.json");
         },
         SceneWithFields(R"("m_Size": {"asset": "data/sizes/Out"})")},
        {"RelativeLinkClimbingOut",
         [](Path, Path _Content)
         { std::filesystem::create_symlink("../../outside/Evil.json", _Content / "prefabs" / "Out.json"); },
         R"({"entities": [{"template": "prefabs/Out"}]})"},
    };
}

class ContentLinkOut : public ContentLinks, public testing::WithParamInterface<LinkCase>
{
};

TEST_P(ContentLinkOut, IsRefusedWhereItIsNamed)
{
    GetParam().m_Link(m_Outside, m_Content);
    WriteFile(m_Content / "scenes" / "Broken.json", GetParam().m_Scene);
    ContentLibrary library(m_Content, m_Types);
    ContentError error;
    EXPECT_FALSE(library.BuildScene(m_Scene, "Broken", error));
    // The error names the scene file that holds the reference, not the link or its target.
    EXPECT_EQ(error.m_File, (m_Content / "scenes" / "Broken.json").string());
    EXPECT_THAT(error.m_Message, HasSubstr("a symbolic link leads it outside the content folder"));
    // A refused build must leave no entities behind in the scene.
    EXPECT_EQ(m_Scene.CountEntities(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Content, ContentLinkOut, testing::ValuesIn(LinkCases()),
                         [](const testing::TestParamInfo<LinkCase>& _Info) { return _Info.param.m_Name; });

// Code that asks for a path reads the file directly, without the check of a reference.
TEST_F(ContentLinks, CodeAskingThroughALinkOutIsRefusedBeforeAnyRead)
{
    Link(m_Outside / "Size.json", "data/sizes/Out.json");
    Link(m_Outside / "Evil.json", "prefabs/Out.json");
    Link(m_Outside / "scenes" / "Out.json", "scenes/Out.json");
    // A link to a whole folder, for LoadAll below, which takes a folder rather than one file.
    Link(m_Outside, "data/ext");
    ContentLibrary library(m_Content, m_Types);

    ContentError error;
    EXPECT_EQ(library.LoadAsset("data/sizes/Out", error), nullptr);
    EXPECT_THAT(error.m_Message, HasSubstr("'data/sizes/Out' is refused: a symbolic link leads it outside"));
    // Cleared before each further call, so that a message left by the previous refusal cannot
    // satisfy the next check.
    error = {};
    EXPECT_FALSE(library.LoadTemplate("prefabs/Out", error));
    EXPECT_THAT(error.m_Message, HasSubstr("'prefabs/Out' is refused"));
    error = {};
    EXPECT_FALSE(library.BuildScene(m_Scene, "Out", error));
    EXPECT_THAT(error.m_Message, HasSubstr("'scenes/Out' is refused"));
    error = {};
    EXPECT_TRUE(library.LoadAll<Size>("data/ext", error).empty());
    EXPECT_THAT(error.m_Message, HasSubstr("is refused: a symbolic link leads it outside"));
    std::string why;
    EXPECT_FALSE(library.CanRead("prefabs/Out", why));
    EXPECT_THAT(why, HasSubstr("outside the content folder"));
}

// Links are not refused as such: one that stays inside the folder, or a folder that is itself a link,
// loads as usual.
TEST_F(ContentLinks, LinksThatStayInsideLoad)
{
    // A relative target, resolved beside the link: prefabs/Alias.json leads to prefabs/Pair.json.
    Link("Pair.json", "prefabs/Alias.json");
    // An absolute target through the real folder. When the library is opened through content-link
    // below, this target does not begin with the root's spelling, so it counts as inside only if
    // the root is resolved too.
    Link(m_Content / "data" / "sizes", "data/again");
    WriteFile(m_Content / "scenes" / "Linked.json",
              SceneWithFields(
                  R"("m_Coin": {"template": "prefabs/Alias"}, "m_Size": {"asset": "data/again/Medium"})"));
    const std::filesystem::path rootLink = m_Temp / "content-link";
    std::filesystem::create_directory_symlink(m_Content, rootLink);

    for (const std::filesystem::path& root : {m_Content, rootLink})
    {
        SCOPED_TRACE(root.string());
        ContentLibrary library(root, m_Types);
        // A new scene for each root, so that the second build does not meet entities of the first.
        Scene scene;
        ContentError error;
        EXPECT_TRUE(library.BuildScene(scene, "Linked", error)) << error.ToString();
        EXPECT_TRUE(library.LoadTemplate("prefabs/Alias", error)) << error.ToString();
    }
}

} // namespace
