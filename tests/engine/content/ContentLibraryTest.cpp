/*
 * Checks that scenes, templates and data assets load from the fixture content as authored. The
 * shared fixture owns a log capture, a type registry, a library and a scene; tests build a scene
 * or instantiate a template into that scene, then inspect the entities and the values components
 * recorded during Awake. Those recorded values show the order of loading: the tree is built,
 * references are filled, and then Awake runs. Other tests cover the sharing of loaded assets and
 * templates, and scene changes that take place when Tick ends the frame.
 */
#include "ContentTypes.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::AllFields;
using bagcheck_test::AwakeNotes;
using bagcheck_test::ContentFixtures;
using bagcheck_test::Linker;
using bagcheck_test::MakeTestTypes;
using bagcheck_test::Mood;
using bagcheck_test::Paint;
using bagcheck_test::Probe;
using bagcheck_test::Size;
using engine::ContentError;
using engine::ContentLibrary;
using engine::Entity;
using engine::Handle;
using engine::LogCapture;
using engine::LogLevel;
using engine::Math;
using engine::Prefab;
using engine::Quat;
using engine::Scene;
using engine::Vec3;
using testing::ElementsAre;
using testing::HasSubstr;

// The tolerance absorbs float rounding from the rotations.
void ExpectNear(Vec3 _Actual, Vec3 _Expected)
{
    EXPECT_NEAR(_Actual.x, _Expected.x, 1e-4f);
    EXPECT_NEAR(_Actual.y, _Expected.y, 1e-4f);
    EXPECT_NEAR(_Actual.z, _Expected.z, 1e-4f);
}

// Rotations compared by what they do to the axes (q and -q are the same turn).
void ExpectSameTurn(Quat _Actual, Quat _Expected)
{
    // Two axes are enough: once forward and up agree, the third is fixed by them.
    ExpectNear(Math::Forward(_Actual), Math::Forward(_Expected));
    ExpectNear(Math::Up(_Actual), Math::Up(_Expected));
}

// Each test gets its own library, so nothing cached by one test is seen by another.
class ContentLibraryTest : public testing::Test
{
protected:
    // Builds a scene file into m_Scene; fails the test with the loader's message when it cannot.
    void Build(const std::string& _Name)
    {
        // ASSERT_TRUE leaves Build but not the test that called it, so the test goes on after a
        // failed build. That is why callers check the pointers they look up before using them.
        ContentError error;
        ASSERT_TRUE(m_Library.BuildScene(m_Scene, _Name, error)) << error.ToString();
    }
    Prefab Template(const std::string& _Path)
    {
        ContentError error;
        Prefab prefab = m_Library.LoadTemplate(_Path, error);
        // EXPECT is needed here because ASSERT returns without a value, which a function returning
        // a Prefab cannot do. After a failure the caller gets the empty prefab.
        EXPECT_TRUE(prefab) << error.ToString();
        return prefab;
    }
    // The T of the entity with that id; none when either is missing.
    template <class T> T* Find(const std::string& _Id) const
    {
        Entity* entity = m_Scene.FindById(_Id);
        return entity ? entity->GetComponent<T>() : nullptr;
    }

    LogCapture m_Log; // first: the scene's unloading still writes to it
    engine::TypeRegistry m_Types = MakeTestTypes();
    // Takes m_Types, so it must stay declared after it.
    ContentLibrary m_Library{ContentFixtures(), m_Types};
    Scene m_Scene;
};

// ---- a scene with every kind of field

TEST_F(ContentLibraryTest, SceneBuildsTheTreeWithIdsScopedUnderTheNearestAncestorsId)
{
    Build("Main");
    ASSERT_EQ(m_Scene.GetRootCount(), 3u);
    Entity* player = m_Scene.FindById("player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetName(), "Player");
    EXPECT_EQ(player->GetTag(), "Player");
    for (const char* id : {"player/hands", "player/hands/tip", "player/grip", "helper/hands", "sleeper"})
        ASSERT_NE(m_Scene.FindById(id), nullptr) << id;
    // The loop above asserted that these ids exist, so the results can be dereferenced directly
    // here.
    EXPECT_EQ(m_Scene.FindById("player/hands")->GetParent(), player);
    EXPECT_EQ(m_Scene.FindById("player/hands/tip")->GetName(), "Tip");
    // An entity without an id adds nothing to its children's ids.
    EXPECT_EQ(m_Scene.FindById("player/grip")->GetParent()->GetName(), "Unnamed");
    // The same local id under another parent is another entity.
    EXPECT_EQ(m_Scene.FindById("helper/hands")->GetName(), "HelperHands");
    // Both "hands" entities sit under a parent with an id, so the bare id matches neither.
    EXPECT_EQ(m_Scene.FindById("hands"), nullptr);
    EXPECT_FALSE(m_Scene.FindById("sleeper")->IsActiveSelf());

    ExpectNear(player->GetLocalPosition(), {1.f, 2.f, 3.f});
    ExpectNear(player->GetLocalScale(), {2.f, 2.f, 2.f});
    // +90 about Y turns forward (+Z) to +X.
    ExpectNear(player->GetForward(), {1.f, 0.f, 0.f});
    ExpectNear(m_Scene.FindById("player/hands")->GetLocalPosition(), {0.f, 1.f, 0.5f});
}

TEST_F(ContentLibraryTest, EveryKindOfFieldReadsItsAuthoredValue)
{
    Build("Main");
    // Find gives null for a missing entity as well as for a missing component, so the assertion
    // below covers both.
    const AllFields* found = Find<AllFields>("player");
    ASSERT_NE(found, nullptr);
    const AllFields& fields = *found;
    EXPECT_TRUE(fields.m_Flag);
    EXPECT_EQ(fields.m_Count, -7);
    EXPECT_FLOAT_EQ(fields.m_Speed, 6.5f);
    EXPECT_EQ(fields.m_Label, "fast");
    EXPECT_EQ(fields.m_Range, engine::Vec2(20.f, 60.f));
    EXPECT_EQ(fields.m_Offset, Vec3(0.f, 1.f, 0.5f));
    EXPECT_EQ(fields.m_Tint, engine::Color(1.f, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(fields.m_Glow, engine::Color(0.2f, 0.4f, 0.6f, 1.f)) << "a colour without alpha is opaque";
    ExpectNear(Math::Forward(fields.m_Turn), {1.f, 0.f, 0.f});
    EXPECT_EQ(fields.m_Mood, Mood::SLEEPY);
    // The authored order is kept; the numbers are not sorted.
    EXPECT_THAT(fields.m_Numbers, ElementsAre(3, 1, 2));

    ASSERT_EQ(fields.m_Curve.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(fields.m_Curve.Keys()[0].m_OutTangent, 2.f);
    EXPECT_EQ(fields.m_Curve.Keys()[1].m_OutTangent, std::numeric_limits<float>::infinity());
    EXPECT_EQ(fields.m_Curve.Keys()[2].m_InTangent, 0.f) << "a key of two numbers has flat tangents";
    EXPECT_FLOAT_EQ(fields.m_Curve.Evaluate(0.5f), 1.f);
    EXPECT_FLOAT_EQ(fields.m_Curve.Evaluate(1.5f), 2.f) << "an infinite tangent holds the value";

    ASSERT_EQ(fields.m_Steps.size(), 2u);
    EXPECT_EQ(fields.m_Steps[0].m_Label, "first");
    EXPECT_EQ(fields.m_Steps[0].m_Range, engine::Vec2(1.f, 2.f));
    EXPECT_EQ(fields.m_Steps[1].m_Label, "second");
    EXPECT_THAT(fields.m_Steps[1].m_Weights, ElementsAre(5, 6));
    EXPECT_EQ(fields.m_Plan.m_Priority, 4);
    EXPECT_EQ(fields.m_Plan.m_First.m_Label, "inner");
    EXPECT_EQ(fields.m_Plan.m_First.m_Range, engine::Vec2(7.f, 8.f));

    // Compares addresses: the reference must lead to the very entity in the scene, not to one that
    // looks like it.
    EXPECT_EQ(fields.m_Target.Get(), m_Scene.FindById("player/hands"));
    EXPECT_EQ(fields.m_Probe.Get(), Find<Probe>("helper"));
    ContentError error;
    const auto medium = m_Library.LoadAsset<Size>("data/sizes/Medium", error);
    ASSERT_TRUE(medium) << error.ToString();
    // Equality of the pointers shows that the field and a later load by path share one asset.
    EXPECT_EQ(fields.m_Size, medium);
    ASSERT_EQ(fields.m_Sizes.size(), 2u);
    EXPECT_EQ(fields.m_Sizes[0]->m_SaveKey, "Chara_Large");
    EXPECT_EQ(fields.m_Sizes[1], medium);
    EXPECT_EQ(fields.m_Coin.GetPath(), "prefabs/Pair");

    // References without a target stay empty and cause no error.
    EXPECT_FALSE(fields.m_NoTarget);
    EXPECT_FALSE(fields.m_NoProbe);
    EXPECT_EQ(fields.m_NoSize, nullptr);
    EXPECT_FALSE(fields.m_NoCoin);
}

TEST_F(ContentLibraryTest, AwakeRunsOnceEveryReferenceIsFilledAndSkipsInactiveEntities)
{
    Build("Main");
    // The player's component refers to the helper's, which comes later in the file.
    const AllFields* player = Find<AllFields>("player");
    const Probe* helper = Find<Probe>("helper");
    const Probe* sleeper = Find<Probe>("sleeper");
    ASSERT_TRUE(player && helper && sleeper);
    // These values were copied during Awake. The log below shows the player awaking before the
    // helper, so reading 42 from the helper's component proves that the fields of later entities
    // were already filled in.
    EXPECT_EQ(player->m_ProbeValueInAwake, 42);
    EXPECT_EQ(player->m_TargetNameInAwake, "Hands");
    EXPECT_EQ(helper->m_OtherNameInAwake, "Tip");
    // The list has no line for the sleeper, because its entity is inactive.
    EXPECT_THAT(AwakeNotes(m_Log), ElementsAre("Awake AllFields Player", "Awake Probe Helper"));
    EXPECT_FALSE(sleeper->HasAwoken());
    // Its references are filled all the same, {"scene": id} ones from the file being loaded.
    EXPECT_EQ(sleeper->m_Other.Get(), m_Scene.FindById("helper"));
}

// ---- templates

TEST_F(ContentLibraryTest, TwoInstancesAreIndependentTreesReferringInsideThemselves)
{
    const Prefab pair = Template("prefabs/Pair");
    Entity* first = pair.Instantiate(m_Scene);
    ASSERT_NE(first, nullptr);
    EXPECT_THAT(AwakeNotes(m_Log), ElementsAre("Awake Linker Pair", "Awake Probe Part"))
        << "before it returns";
    Entity* second = pair.Instantiate(m_Scene);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(m_Scene.GetRootCount(), 2u);

    // A reference inside a template must be resolved again for each instance. If the second one
    // kept the first's pointers, its linker would refer to the other tree's part.
    for (Entity* root : {first, second})
    {
        const Linker* linker = root->GetComponent<Linker>();
        ASSERT_NE(linker, nullptr);
        ASSERT_EQ(root->GetChildCount(), 1u);
        Entity* part = root->GetChild(0);
        EXPECT_EQ(linker->m_Part.Get(), part);
        EXPECT_EQ(linker->m_PartProbe.Get(), part->GetComponent<Probe>());
        EXPECT_EQ(part->GetComponent<Probe>()->m_Other.Get(), root);
        EXPECT_TRUE(linker->m_PartSetInAwake);
    }

    // Destroying one leaves the other's references whole.
    Handle<Entity> firstPart = first->GetChild(0);
    first->Destroy();
    // The frame has to end before the destruction can be checked. After this, "first" may no
    // longer be used, while the handle to its child can still be asked and reads as empty.
    m_Scene.Tick(0.02f);
    EXPECT_FALSE(firstPart);
    EXPECT_EQ(second->GetComponent<Linker>()->m_Part.Get(), second->GetChild(0));
}

TEST_F(ContentLibraryTest, TemplateHoldingItselfLoadsAndInstantiates)
{
    // The template refers to itself through a field and does not contain an instance of itself.
    // The field is just a handle to the loaded data, so making an instance does not make another
    // one in turn.
    const Prefab looper = Template("prefabs/Looper");
    ASSERT_TRUE(looper);
    Entity* made = looper.Instantiate(m_Scene);
    ASSERT_NE(made, nullptr);
    // A reference into a component of "made", so that entity must stay alive until the second
    // Instantiate is done.
    const Prefab& held = made->GetComponent<Linker>()->m_Template;
    // The same data pointer means the self-reference did not load a second copy.
    EXPECT_EQ(held.GetData(), looper.GetData());
    Entity* again = held.Instantiate(m_Scene);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, made);
}

TEST_F(ContentLibraryTest, SceneReferenceOfALaterInstanceFindsTheLoadedScenesObject)
{
    Build("Game");
    // The template comes from its own file, so its {"scene": id} reference is looked up in what
    // m_Scene holds at this moment.
    Entity* made = Template("prefabs/Seeker").Instantiate(m_Scene);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Linker>()->m_Manager.Get(), m_Scene.FindById("managers"));
}

TEST_F(ContentLibraryTest, SceneReferenceWithoutItsObjectStopsTheInstance)
{
    const Prefab seeker = Template("prefabs/Seeker");
    // No scene was built, so "managers" does not exist. Instantiate has no error parameter: the
    // caller gets null, the reason goes to the log, and the part already made is removed.
    EXPECT_EQ(seeker.Instantiate(m_Scene), nullptr);
    EXPECT_EQ(m_Scene.CountEntities(), 0u);
    EXPECT_TRUE(AwakeNotes(m_Log).empty());
    ASSERT_EQ(m_Log.Texts(LogLevel::ERROR).size(), 1u);
    EXPECT_THAT(m_Log.Texts(LogLevel::ERROR)[0],
                HasSubstr("no object with the id 'managers' in the loaded scene"));
}

// A template instance in a scene file may name scene objects written after it, and a template may hold an
// instance of one that names scene objects: both are filled once the whole scene exists.
TEST_F(ContentLibraryTest, InstancesInsideASceneFillTheirSceneReferencesFromThatScene)
{
    Build("Game");
    Entity* managers = m_Scene.FindById("managers");
    ASSERT_NE(managers, nullptr);

    Entity* seeker = m_Scene.FindById("seeker");
    ASSERT_NE(seeker, nullptr);
    EXPECT_EQ(seeker->GetName(), "SceneSeeker") << "the instance's own header wins";
    ExpectNear(seeker->GetPosition(), {5.f, 0.f, 0.f});
    EXPECT_EQ(seeker->GetComponent<Linker>()->m_Manager.Get(), managers);

    Entity* nest = m_Scene.FindById("nest");
    ASSERT_NE(nest, nullptr);
    // The order of children matters here: child 0 is the inner pair and child 1 the seeker.
    ASSERT_EQ(nest->GetChildCount(), 2u);
    Entity* innerPair = nest->GetChild(0);
    EXPECT_EQ(innerPair->GetName(), "InnerPair");
    // References are scoped per template: the nest's points at the root of the inner instance, and
    // the inner pair's at its own child.
    EXPECT_EQ(nest->GetComponent<Linker>()->m_Part.Get(), innerPair);
    EXPECT_EQ(innerPair->GetComponent<Linker>()->m_Part.Get(), innerPair->GetChild(0));
    EXPECT_EQ(nest->GetChild(1)->GetComponent<Linker>()->m_Manager.Get(), managers);
    // Template ids stay inside their template.
    EXPECT_EQ(m_Scene.FindById("nest/inner"), nullptr);
}

TEST_F(ContentLibraryTest, InstantiateAtAPlaceSetsItBeforeAnyAwake)
{
    Entity& parent = m_Scene.CreateEntity("Parent");
    // The parent is moved and turned so that world and local placement differ. Since (1, 2, 3) and
    // 90 degrees are expected back unchanged, the arguments are world values; taken as local ones,
    // they would be shifted by 10 and turned by another 45 degrees.
    parent.SetLocalPosition({10.f, 0.f, 0.f});
    parent.SetLocalEulerAngles({0.f, 45.f, 0.f});
    const Quat turn = Math::Euler(0.f, 90.f, 0.f);

    Entity* made = Template("prefabs/Pair").Instantiate(m_Scene, Vec3(1.f, 2.f, 3.f), turn, &parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), &parent);
    const Linker& linker = *made->GetComponent<Linker>();
    // Recorded inside Awake, so an entity placed after awaking would show another position here.
    ExpectNear(linker.m_PositionInAwake, {1.f, 2.f, 3.f});
    ExpectSameTurn(linker.m_RotationInAwake, turn);
    // The child, one forward of the root, is one along +X once the root faces +X.
    ExpectNear(made->GetChild(0)->GetComponent<Probe>()->m_PositionInAwake, {2.f, 2.f, 3.f});
}

TEST_F(ContentLibraryTest, TemplatesAreLoadedOnce)
{
    // Comparing data pointers shows that the second load reuses the first one's result.
    EXPECT_EQ(Template("prefabs/Pair").GetData(), Template("prefabs/Pair").GetData());
}

// ---- data assets

TEST_F(ContentLibraryTest, LoadAllGivesTheAssetsOfOneTypeInPathOrder)
{
    ContentError error;
    const auto sizes = m_Library.LoadAll<Size>("data/sizes", error);
    EXPECT_TRUE(error.m_Message.empty()) << error.ToString();
    std::vector<std::string> paths;
    for (const auto& size : sizes)
        paths.push_back(size->GetAssetPath());
    // Subfolders are searched too, and the Paint asset in the same folder is passed over without
    // an error. The order is by character code, so capitals come before "deep".
    EXPECT_THAT(paths, ElementsAre("data/sizes/Large", "data/sizes/Medium", "data/sizes/deep/Small"));
    EXPECT_EQ(sizes[2]->m_SaveKey, "Chara_Small");

    const auto paints = m_Library.LoadAll<Paint>("data/sizes", error);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0]->m_Color, engine::Color(1.f, 0.f, 0.f, 1.f));
}

TEST_F(ContentLibraryTest, LoadAllOfAMissingFolderSaysSo)
{
    ContentError error;
    // An empty list could also mean a folder without assets of that type, so the message is what
    // tells the two apart.
    EXPECT_TRUE(m_Library.LoadAll<Size>("data/nothing", error).empty());
    EXPECT_THAT(error.m_Message, HasSubstr("there is no folder 'data/nothing'"));
}

TEST_F(ContentLibraryTest, AResourceFolderIsReadUnderResourcesWithEveryTypeInPathOrder)
{
    // Called through the interface, which takes no type and no error object. The folder name is
    // relative to "resources/", and the result mixes asset types.
    engine::IResources& resources = m_Library;
    std::vector<std::string> paths;
    for (const auto& asset : resources.LoadAll("Kinds"))
        paths.push_back(asset->GetAssetPath());
    EXPECT_THAT(paths, ElementsAre("resources/Kinds/Blue", "resources/Kinds/Tiny"));
}

TEST_F(ContentLibraryTest, AResourceFolderThatCannotBeReadLogsWhyAndGivesNothing)
{
    engine::IResources& resources = m_Library;
    // Three different failures, in order: a folder that does not exist, a path going up and an
    // absolute path. The loop variable is a string, not a char pointer, so that it can be joined
    // into the expected text.
    for (const std::string folder : {"Nothing", "../data/sizes", "/data"})
    {
        // A capture for each round starts empty, so exactly one error can be expected each time.
        LogCapture log;
        EXPECT_TRUE(resources.LoadAll(folder).empty()) << folder;
        const std::vector<std::string> errors = log.Texts(LogLevel::ERROR);
        ASSERT_EQ(errors.size(), 1u) << folder;
        EXPECT_THAT(errors[0], HasSubstr("The resource folder '" + folder + "' was not loaded."));
    }
}

TEST_F(ContentLibraryTest, AnAssetIsLoadedOnceAndSharedByEveryReference)
{
    ContentError error;
    const auto medium = m_Library.LoadAsset<Size>("data/sizes/Medium", error);
    ASSERT_TRUE(medium) << error.ToString();
    // Equal pointers mean the same object, not an equal copy, so a load by path, a reference from
    // another asset and a folder load must all agree.
    EXPECT_EQ(m_Library.LoadAsset<Size>("data/sizes/Medium", error), medium);
    EXPECT_EQ(medium->m_Next, m_Library.LoadAsset<Size>("data/sizes/Large", error));
    // Index 1 is Medium, which comes after Large in path order.
    EXPECT_EQ(m_Library.LoadAll<Size>("data/sizes", error)[1], medium);
    EXPECT_EQ(medium->m_Ui.GetData(), Template("prefabs/Pair").GetData());
}

TEST_F(ContentLibraryTest, AnAssetOfAnotherTypeIsRefusedByTheTypedLoad)
{
    ContentError error;
    EXPECT_EQ(m_Library.LoadAsset<Size>("data/sizes/Paint", error), nullptr);
    // A direct load has no referring field to blame, so the error points at the asset's own type.
    EXPECT_EQ(error.m_JsonPath, "/type");
    EXPECT_THAT(error.m_Message, HasSubstr("expected an asset of type"));
}

// ---- scenes by name

TEST_F(ContentLibraryTest, LoadSceneByNameAtTheEndOfTheFrameReplacesEveryObject)
{
    // Must come before the first LoadScene: the scene knows just a name, and the builder turns
    // that name into entities.
    m_Scene.SetBuilder(m_Library.MakeSceneBuilder());
    m_Scene.LoadScene("Game");
    EXPECT_EQ(m_Scene.CountEntities(), 0u) << "nothing happens before the frame ends";
    m_Scene.Tick(0.02f);
    ASSERT_NE(m_Scene.FindById("seeker"), nullptr);
    // Handles and not pointers, because they are tested again after their objects have been
    // destroyed.
    Handle<Entity> managers = m_Scene.FindById("managers");
    Handle<Linker> seeker = m_Scene.FindById("seeker")->GetComponent<Linker>();
    ASSERT_TRUE(managers);
    ASSERT_TRUE(seeker);
    EXPECT_EQ(seeker->m_Manager, managers.Get());
    // Kept for comparison after the reload: old objects left behind would raise the count.
    const std::size_t count = m_Scene.CountEntities();

    // Drops the lines of the first load, so that the first and last lines checked below belong to
    // the reload.
    m_Log.Clear();
    m_Scene.LoadScene("Game");
    m_Scene.Tick(0.02f);
    EXPECT_FALSE(managers) << "the first load's objects are gone";
    EXPECT_FALSE(seeker);
    ASSERT_NE(m_Scene.FindById("managers"), nullptr);
    ASSERT_NE(m_Scene.FindById("seeker"), nullptr);
    EXPECT_EQ(m_Scene.FindById("seeker")->GetComponent<Linker>()->m_Manager.Get(),
              m_Scene.FindById("managers"));
    EXPECT_EQ(m_Scene.CountEntities(), count);
    EXPECT_EQ(m_Scene.GetLoadCount(), 2);
    EXPECT_EQ(m_Scene.GetName(), "Game");
    // The old objects are told first, then the new ones awake.
    const std::vector<std::string> lines = m_Log.Texts(LogLevel::INFO);
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 can match just at the start, so a result of 0 means the line begins
    // with that text.
    EXPECT_EQ(lines.front().rfind("OnDestroy ", 0), 0u) << lines.front();
    EXPECT_EQ(lines.back().rfind("Awake ", 0), 0u) << lines.back();
    EXPECT_FALSE(m_Library.GetLastError().has_value());
}

TEST_F(ContentLibraryTest, AFailedSceneLoadLeavesAnEmptySceneAndOneError)
{
    m_Scene.SetBuilder(m_Library.MakeSceneBuilder());
    m_Scene.LoadScene("Game");
    m_Scene.Tick(0.02f);
    // The old scene is not kept when the new one fails: its objects are gone and nothing takes
    // their place.
    m_Scene.LoadScene("Nowhere");
    m_Scene.Tick(0.02f);
    EXPECT_EQ(m_Scene.CountEntities(), 0u);
    // The load happens inside Tick, which hands no error back to this caller, so the library keeps
    // the last one to be asked for.
    ASSERT_TRUE(m_Library.GetLastError().has_value());
    EXPECT_EQ(m_Library.GetLastError()->m_File,
              (ContentFixtures() / "scenes/Nowhere.json").lexically_normal().string());
    // "Game" loaded without an error, so the single one in the log comes from "Nowhere".
    ASSERT_EQ(m_Log.Texts(LogLevel::ERROR).size(), 1u);
    EXPECT_THAT(m_Log.Texts(LogLevel::ERROR)[0], HasSubstr("The scene 'Nowhere' was not loaded."));
}

} // namespace
