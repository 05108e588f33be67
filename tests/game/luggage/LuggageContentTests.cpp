/*
 * Checks the authored luggage content against the code that uses it: the kind assets under
 * data/chara, the models named by the shape kind, the luggage template and the refusal of badly
 * filled kinds. The LuggageContentTest cases get a fresh LuggageWorld from their fixture and load
 * assets through its library, then inspect them, instantiate them or feed them to the game for a
 * day. The InvalidKindTest cases need no world: a factory builds a kind in memory with bad data,
 * and the test reads the message that Validate leaves behind.
 */
#include "LuggageWorld.h"

#include "engine/ui/Text.h"
#include "game/luggage/LuggageModel.h"
#include "game/ui/UIRule_Color.h"
#include "game/ui/UIRule_Destination.h"
#include "game/ui/UIRule_Drugs.h"
#include "game/ui/UIRule_Heat.h"
#include "game/ui/UIRule_Shape.h"
#include "game/ui/UIRule_Size.h"
#include "game/ui/UIRule_Weapon.h"
#include "game/ui/UIRule_Weight.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace
{

using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class LuggageContentTest : public testing::Test
{
protected:
    // A failed load records a failure with the library's error text but does not end the test,
    // because the fatal ASSERT form needs a function returning void. The caller gets the reference
    // back as it is, so it has to assert it before relying on it.
    template <class T> engine::AssetRef<T> LoadKind(const std::string& _Path)
    {
        engine::ContentError error;
        engine::AssetRef<T> kind = m_World.m_Library.LoadAsset<T>(_Path, error);
        EXPECT_TRUE(kind) << error.ToString();
        return kind;
    }

    LuggageWorld m_World;
};

TEST_F(LuggageContentTest, TheEightKindsLoadWithDistinctKeysAndShapeAndColourUnlockedAtStart)
{
    std::vector<engine::AssetRef<LuggageChara>> all = {
        LoadKind<LuggageColor>("data/chara/Color"),   LoadKind<LuggageDestination>("data/chara/Destination"),
        LoadKind<LuggageDrugs>("data/chara/Drugs"),   LoadKind<LuggageHeat>("data/chara/Heat"),
        LoadKind<LuggageShape>("data/chara/Shape"),   LoadKind<LuggageSize>("data/chara/Size"),
        LoadKind<LuggageWeapon>("data/chara/Weapon"), LoadKind<LuggageWeight>("data/chara/Weight")};
    // Sets drop duplicates, so two kinds sharing a save key would leave 7 keys instead of 8.
    std::set<std::string> keys, unlocked;
    for (const auto& kind : all)
    {
        ASSERT_TRUE(kind);
        keys.insert(kind->m_SaveKey);
        if (kind->IsUnlocked())
            unlocked.insert(kind->m_SaveKey);
    }
    EXPECT_EQ(keys.size(), 8u);
    // Nothing was unlocked in this world beforehand, so these two are open by themselves. The game
    // day test further down has to unlock drugs and size explicitly.
    EXPECT_THAT(unlocked, UnorderedElementsAre("Chara_Shape", "Chara_Color"));
}

// Creates both widgets before looking at either, so a call attempts two children in the container
// even when the first one is missing or has the wrong component. The caller's child count relies
// on this.
template <class Widget> bool MakesWidgets(const LuggageChara& _Kind, engine::Entity& _Container)
{
    engine::Entity* startDay = _Kind.CreateUIRule_StartDay(_Container);
    engine::Entity* inGame = _Kind.CreateUIRule_InGame(_Container);
    return startDay && inGame && startDay->GetComponent<Widget>() && inGame->GetComponent<Widget>();
}

TEST_F(LuggageContentTest, EachKindMakesItsOwnRuleWidgets)
{
    engine::Entity& container = m_World.m_Scene.CreateEntity("Rules");
    EXPECT_TRUE(MakesWidgets<UIRule_Color>(*LoadKind<LuggageColor>("data/chara/Color"), container));
    EXPECT_TRUE(
        MakesWidgets<UIRule_Destination>(*LoadKind<LuggageDestination>("data/chara/Destination"), container));
    EXPECT_TRUE(MakesWidgets<UIRule_Drugs>(*LoadKind<LuggageDrugs>("data/chara/Drugs"), container));
    EXPECT_TRUE(MakesWidgets<UIRule_Heat>(*LoadKind<LuggageHeat>("data/chara/Heat"), container));
    EXPECT_TRUE(MakesWidgets<UIRule_Shape>(*LoadKind<LuggageShape>("data/chara/Shape"), container));
    EXPECT_TRUE(MakesWidgets<UIRule_Size>(*LoadKind<LuggageSize>("data/chara/Size"), container));
    EXPECT_TRUE(MakesWidgets<UIRule_Weapon>(*LoadKind<LuggageWeapon>("data/chara/Weapon"), container));
    EXPECT_TRUE(MakesWidgets<UIRule_Weight>(*LoadKind<LuggageWeight>("data/chara/Weight"), container));
    // Eight kinds times two widgets gives 16. The count has to be taken here, before the block
    // below asks for one more widget in the same container.
    EXPECT_EQ(container.GetChildCount(), 16u);

    // A working copy fills its widget with its own value.
    auto color = LoadKind<LuggageColor>("data/chara/Color")->Clone();
    // The value is set on a clone so that the loaded kind stays as authored. The content has to
    // keep BLUE as the colour for value 1, or this check fails.
    color->SetValue(1);
    engine::Entity* widget = color->CreateUIRule_InGame(container);
    ASSERT_NE(widget, nullptr);
    const engine::Text* text = widget->GetComponent<UIRule_Color>()->m_ColorText.Get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_Text, "BLUE");
}

TEST_F(LuggageContentTest, AuthoredListsLeaveRoomForEveryDraw)
{
    auto color = LoadKind<LuggageColor>("data/chara/Color");
    auto destination = LoadKind<LuggageDestination>("data/chara/Destination");
    auto size = LoadKind<LuggageSize>("data/chara/Size");
    auto weight = LoadKind<LuggageWeight>("data/chara/Weight");
    ASSERT_TRUE(color && destination && size && weight);
    EXPECT_GE(color->m_Colors.size(), 5u);
    EXPECT_GE(destination->m_DestinationList.size(), 5u);
    // The comparison is strict because a range with equal ends, such as 5 to 5, is refused by
    // validation in the suite below.
    EXPECT_LT(size->GetMin(), size->GetMax());
    EXPECT_LT(weight->GetMin(), weight->GetMax());
    std::set<std::string> names;
    for (const ColorVariant& variant : color->m_Colors)
        names.insert(variant.m_ColorName);
    // A repeated colour name would make the set smaller than the list, and two different values
    // would then look the same to the player.
    EXPECT_EQ(names.size(), color->m_Colors.size());
}

TEST_F(LuggageContentTest, EveryShapeModelCarriesTheThreeDetailsAndTheyWork)
{
    auto shapes = LoadKind<LuggageShape>("data/chara/Shape");
    ASSERT_TRUE(shapes);
    ASSERT_EQ(shapes->m_Shapes.size(), 3u);
    for (const Shape& shape : shapes->m_Shapes)
    {
        // The same checks run for three shapes, so failures need the shape's name to tell which
        // model is at fault.
        SCOPED_TRACE(shape.m_ShapeName);
        EXPECT_FALSE(shape.m_Picto.empty());
        engine::Entity* root = shape.m_Model.Instantiate(m_World.m_Scene);
        ASSERT_NE(root, nullptr);
        const LuggageModel* model = root->GetComponent<LuggageModel>();
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->m_Renderer);
        ASSERT_NE(model->m_Renderer->GetMaterial(0), nullptr);

        std::set<std::string> keys;
        for (const auto& detail : model->m_Details)
        {
            ASSERT_TRUE(detail);
            keys.insert(detail->Key());
        }
        // The match ignores list order: a model may list its details in a different sequence, but
        // a missing or foreign key fails.
        EXPECT_THAT(keys, UnorderedElementsAre("Chara_Drugs", "Chara_Size", "Chara_Weight"));

        // The list above gives access through the details' common type. Looking them up by
        // concrete type is what reaches the renderers, clothes and blend shape indices tested
        // next.
        const auto* drug = root->GetComponentInChildren<DrugDetail>(true);
        const auto* size = root->GetComponentInChildren<SizeDetail>(true);
        auto* weight = root->GetComponentInChildren<WeightDetail>(true);
        ASSERT_TRUE(drug && size && weight);
        EXPECT_EQ(drug->Key(), "Chara_Drugs");
        EXPECT_EQ(size->Key(), "Chara_Size");
        EXPECT_EQ(weight->Key(), "Chara_Weight");
        // A fresh model must start with its details hidden. The fallback of 1 differs from the
        // expected 0, so a material without this property fails here rather than passing by
        // accident.
        EXPECT_EQ(drug->m_Renderer->GetMaterial(0)->GetFloat("_Alpha", 1.f), 0.f);
        ASSERT_TRUE(weight->m_Clothes);
        EXPECT_FALSE(weight->m_Clothes->IsActiveSelf());
        // Without this check an empty index list would let the loop below pass without looking at
        // a single blend shape.
        EXPECT_FALSE(size->m_BlendShapeIndex.empty());
        for (int index : size->m_BlendShapeIndex)
            EXPECT_EQ(size->m_Renderer->GetBlendShapeWeight(index), 0.f);

        // The cast is legal because the component was reached through a non-const root; just the
        // local pointer is const. Activation must come after the checks of the hidden state, since
        // it changes the same alpha and the same clothes.
        const_cast<DrugDetail*>(drug)->ActivateDetail();
        weight->ActivateDetail();
        EXPECT_FLOAT_EQ(drug->m_Renderer->GetMaterial(0)->GetFloat("_Alpha"), 0.3f);
        EXPECT_TRUE(weight->m_Clothes->IsActiveSelf());
        // One blend shape at the full weight of 100 is enough. Which one gets bent is left open,
        // so the test does not depend on that choice.
        bool bent = false;
        for (int index : weight->m_BlendShapeIndex)
            bent = bent || weight->m_Renderer->GetBlendShapeWeight(index) == 100.f;
        EXPECT_TRUE(bent);
    }
}

TEST_F(LuggageContentTest, TheLuggageTemplateHasALuggageAndNoModelOfItsOwn)
{
    // The template must stay bare because the model depends on the shape a piece receives. The
    // pieces generated in the next test do have one.
    engine::Entity* root = m_World.Load("prefabs/luggage/Luggage").Instantiate(m_World.m_Scene);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<Luggage>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<LuggageModel>(true), nullptr);
    EXPECT_EQ(root->GetChildCount(), 0u);
}

TEST_F(LuggageContentTest, TheGameDayBuildsFromTheContentKinds)
{
    // The content kinds drive a whole ordinary day: rules drawn, luggage made from the real templates.
    for (const char* path : {"data/chara/Shape", "data/chara/Color", "data/chara/Drugs", "data/chara/Size"})
    {
        engine::ContentError error;
        auto kind = m_World.m_Library.LoadAsset<LuggageChara>(path, error);
        ASSERT_TRUE(kind) << error.ToString();
        m_World.m_Game->m_RulesGeneral.push_back(kind);
    }
    // Unlocking has to come before GetUnlockedChara, and that before GenerateRules. Shape and
    // colour are open from the start, so these two calls make four kinds available and the limit
    // of 3 decides the rule count.
    m_World.m_Save->SetCharaUnlocked("Chara_Drugs");
    m_World.m_Save->SetCharaUnlocked("Chara_Size");
    m_World.m_Game->m_NbRulesMax = 3;
    m_World.m_Game->GetUnlockedChara();
    m_World.m_Game->GenerateRules();
    ASSERT_EQ(m_World.m_Game->GetRules().Count(), 3u);
    m_World.m_Manager->GenerateLuggage(6);
    int good = 0;
    for (int id = 0; id < 6; ++id)
    {
        const Luggage* luggage = m_World.m_Manager->GetLuggage(id);
        ASSERT_NE(luggage, nullptr);
        ASSERT_NE(luggage->GetModel(), nullptr);
        EXPECT_LE(ShownDetails(*luggage).size(), 1u);
        // The bool adds 1 for a piece that passes and 0 for one that fails.
        good += RuleCheck::PassesAll(m_World.m_Game->GetRules(), luggage->GetChara());
    }
    // These bounds hold whatever the draw: a day of several passengers has at least one good and
    // one bad piece, so six pieces leave between 1 and 5 good ones.
    EXPECT_GE(good, 1);
    EXPECT_LE(good, 5);
}

// ---- validation of authored kinds

struct InvalidCase
{
    // Doubles as the test's name suffix, so it must be unique within the suite and made of
    // letters, digits or underscores.
    const char* m_Name;
    // A factory rather than a finished kind, so the kind is built when the test runs and not while
    // the suite is being registered.
    std::function<std::shared_ptr<LuggageChara>()> m_Make;
    // A fragment that the error must contain, not the whole message, which leaves the wording
    // around it free to change.
    const char* m_Message;
};

// GoogleTest finds this through the argument's namespace and prints the case name in reports.
// Without it the struct would be shown as raw bytes.
void PrintTo(const InvalidCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class InvalidKindTest : public testing::TestWithParam<InvalidCase>
{
};

TEST_P(InvalidKindTest, IsRejectedWithAMessageNamingTheField)
{
    std::string error;
    // The kind is a temporary that ends with this statement; the message survives because it is
    // written to the local string.
    EXPECT_FALSE(GetParam().m_Make()->Validate(error));
    EXPECT_THAT(error, HasSubstr(GetParam().m_Message));
}

// The two range cases cover both ways of breaking the rule that the lower end lies below the upper
// one: equal ends (5, 5) and swapped ends (9, 2). The lambda at the end turns m_Name into the test
// name.
INSTANTIATE_TEST_SUITE_P(
    AuthoredData, InvalidKindTest,
    testing::Values(
        InvalidCase{"OneColour", [] { return std::shared_ptr<LuggageChara>(kinds::Color(1)); }, "m_Colors"},
        InvalidCase{"ColourKeyWithoutChara",
                    []
                    {
                        // Three colours are meant to keep the list itself acceptable, so the save
                        // key is what gets refused.
                        auto kind = kinds::Color(3);
                        kind->m_SaveKey = "Colour";
                        return std::shared_ptr<LuggageChara>(kind);
                    },
                    "\"Chara\""},
        InvalidCase{"OneDestination", [] { return std::shared_ptr<LuggageChara>(kinds::Destination(1)); },
                    "m_DestinationList"},
        InvalidCase{
            "ShapeWithoutModel",
            [] {
                // Two entries with empty prefabs give the list a length above one, leaving the
                // missing models as the reason for refusal.
                return std::shared_ptr<LuggageChara>(kinds::Shape({engine::Prefab(), engine::Prefab()}));
            },
            "m_Model"},
        InvalidCase{"EmptySizeRange",
                    [] { return std::shared_ptr<LuggageChara>(kinds::Ranged<LuggageSize>(5, 5)); },
                    "m_SizeRange"},
        InvalidCase{"ReversedWeightRange",
                    [] { return std::shared_ptr<LuggageChara>(kinds::Ranged<LuggageWeight>(9, 2)); },
                    "m_WeightRange"},
        InvalidCase{"WrongDrugsKey",
                    []
                    {
                        auto kind = kinds::YesNo<LuggageDrugs>();
                        // This key still contains "Chara", unlike "Colour" above, so a check for
                        // that text alone would let it through. It takes a comparison with the
                        // exact key to refuse it.
                        kind->m_SaveKey = "Chara_Drug";
                        return std::shared_ptr<LuggageChara>(kind);
                    },
                    "Chara_Drugs"}),
    [](const testing::TestParamInfo<InvalidCase>& _Info) { return std::string(_Info.param.m_Name); });

} // namespace
