/*
 * These tests cover the characteristics a piece of luggage can have, which serve both as the
 * luggage's own value and as the rule it is judged by. A prototype is cloned, one clone gets the
 * rule's value, another draws or is given its own, and the rule's Evaluate decides on it. The
 * draws take their numbers from the live scene's random source, so a test that draws keeps a Scene
 * alive and may seed or script it. The later tests check texts, cloning and unlocking, and last
 * how a rule fills its widget on screen.
 */
#include "LuggageWorld.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIRule_Color.h"
#include "game/ui/UIRule_Destination.h"
#include "game/ui/UIRule_Shape.h"
#include "game/ui/UIRule_Size.h"
#include "game/ui/UIRule_Weight.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace
{

using testing::ElementsAre;

// Builds the prototype a case names; the digits in a name are the number of entries or the range.
// A name matched by no test here, "Weapon" among them, yields the weapon kind.
std::shared_ptr<LuggageChara> MakeKind(const std::string& _Kind)
{
    if (_Kind == "Color4")
        return kinds::Color(4);
    if (_Kind == "Dest4")
        return kinds::Destination(4);
    if (_Kind == "Shape3")
        return kinds::Shape({engine::Prefab(), engine::Prefab(), engine::Prefab()});
    // The upper bound is exclusive for free draws: 2 to 9 gives 2 up to 8.
    if (_Kind == "Size2_9")
        return kinds::Ranged<LuggageSize>(2, 9);
    if (_Kind == "Weight10_15")
        return kinds::Ranged<LuggageWeight>(10, 15);
    if (_Kind == "Drugs")
        return kinds::YesNo<LuggageDrugs>();
    if (_Kind == "Heat")
        return kinds::YesNo<LuggageHeat>();
    return kinds::YesNo<LuggageWeapon>();
}

// The ways to ask a characteristic for a value. The flag of GenerateSpecificValue says whether the
// result should satisfy the rule.
enum class Draw
{
    PASSING, // GenerateSpecificValue(v, true)
    FAILING, // GenerateSpecificValue(v, false)
    FREE,    // GenerateValue(false)
    // GenerateValue(true). The flag matters to the yes-or-no kinds, which then give 1 instead of
    // 0; sizes draw from the same range either way.
    FREE_CHANGE,
    DEFAULT, // GenerateDefaultValue()
};

struct DrawCase
{
    const char* m_Name;
    const char* m_Kind;
    Draw m_Draw;
    // Passed to the draw in the PASSING and FAILING modes. In the others it merely sets the rule,
    // which is not consulted.
    int m_RuleValue;
    std::set<int> m_Expected; // every value the draw may give, each of which it does give
};

void PrintTo(const DrawCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class CharaDrawTest : public testing::TestWithParam<DrawCase>
{
protected:
    // Not handed to the characteristics, yet needed: their draws read this scene's random source.
    engine::Scene m_Scene;
};

TEST_P(CharaDrawTest, DrawsExactlyTheExpectedValuesAndTheRuleAgrees)
{
    const DrawCase& test = GetParam();
    // A fixed seed makes the 300 draws repeatable. The largest expected set has seven values, and
    // an even draw misses a given one of them with a chance of (6/7)^300, about one in 10^20, so a
    // missing value points to the range and not to luck.
    m_Scene.GetRandom().SetSeed(11);
    std::shared_ptr<LuggageChara> kind = MakeKind(test.m_Kind);
    // The rule is a clone of its own, so setting its value leaves the prototype as it was for the
    // luggage cloned below.
    std::shared_ptr<LuggageChara> rule = kind->Clone();
    rule->SetValue(test.m_RuleValue);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
    {
        // A fresh clone for each draw, so that no result can carry over from the one before.
        std::shared_ptr<LuggageChara> luggage = kind->Clone();
        switch (test.m_Draw)
        {
        case Draw::PASSING:
            luggage->GenerateSpecificValue(test.m_RuleValue, true);
            // Evaluate is called on the rule with the luggage as its argument; the other way
            // round, a size comparison would be reversed.
            EXPECT_TRUE(rule->Evaluate(*luggage)) << "value " << luggage->GetValue();
            break;
        case Draw::FAILING:
            luggage->GenerateSpecificValue(test.m_RuleValue, false);
            EXPECT_FALSE(rule->Evaluate(*luggage)) << "value " << luggage->GetValue();
            break;
        // A free draw may land on either side of a rule, so there is no verdict to check here.
        case Draw::FREE:
            luggage->GenerateValue(false);
            break;
        case Draw::FREE_CHANGE:
            luggage->GenerateValue(true);
            break;
        case Draw::DEFAULT:
            luggage->GenerateDefaultValue();
            break;
        }
        seen.insert(luggage->GetValue());
    }
    // Equality of the sets works both ways: a value outside the expected ones fails the test, and
    // so does an expected one that never came up.
    EXPECT_EQ(seen, test.m_Expected);
}

// The bounds are where a change is most likely to slip. With size rule 2 the passing range [2, 2)
// is empty and the draw gives 2 itself; with rule 8 the failing range [9, 9) is empty and gives 9,
// a value free draws do not reach. With rule 5 neither draw gives 5, although a size of 5 passes.
// The yes-or-no cases use both 0 and 1 as the rule's value, because it must not influence the
// draw.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, CharaDrawTest,
    testing::Values(
        // Sizes and weights: passing in [x, v), failing in [v + 1, y), free in [x, y).
        DrawCase{"SizeRule5Passes2To4", "Size2_9", Draw::PASSING, 5, {2, 3, 4}},
        DrawCase{"SizeRule5Fails6To8", "Size2_9", Draw::FAILING, 5, {6, 7, 8}},
        DrawCase{"SizeRuleAtLowerBoundPassesWithIt", "Size2_9", Draw::PASSING, 2, {2}},
        DrawCase{"SizeRuleJustBelowUpperBoundFailsWithIt", "Size2_9", Draw::FAILING, 8, {9}},
        DrawCase{"SizeFree", "Size2_9", Draw::FREE, 0, {2, 3, 4, 5, 6, 7, 8}},
        DrawCase{"SizeFreeIgnoresChange", "Size2_9", Draw::FREE_CHANGE, 0, {2, 3, 4, 5, 6, 7, 8}},
        DrawCase{"SizeDefault", "Size2_9", Draw::DEFAULT, 0, {2, 3, 4, 5, 6, 7, 8}},
        DrawCase{"WeightRule12Passes", "Weight10_15", Draw::PASSING, 12, {10, 11}},
        DrawCase{"WeightRule12Fails", "Weight10_15", Draw::FAILING, 12, {13, 14}},
        DrawCase{"WeightRuleAtLowerBound", "Weight10_15", Draw::PASSING, 10, {10}},
        DrawCase{"WeightRuleJustBelowUpperBound", "Weight10_15", Draw::FAILING, 14, {15}},
        DrawCase{"WeightDefault", "Weight10_15", Draw::DEFAULT, 0, {10, 11, 12, 13, 14}},
        // Colour and shape forbid one index: passing is any other, failing is that one.
        DrawCase{"ColorPassesOtherThanRule", "Color4", Draw::PASSING, 2, {0, 1, 3}},
        DrawCase{"ColorFailsWithRule", "Color4", Draw::FAILING, 2, {2}},
        DrawCase{"ColorFree", "Color4", Draw::FREE, 0, {0, 1, 2, 3}},
        DrawCase{"ColorDefault", "Color4", Draw::DEFAULT, 0, {0, 1, 2, 3}},
        DrawCase{"ShapePassesOtherThanRule", "Shape3", Draw::PASSING, 0, {1, 2}},
        DrawCase{"ShapeFailsWithRule", "Shape3", Draw::FAILING, 0, {0}},
        DrawCase{"ShapeFree", "Shape3", Draw::FREE, 0, {0, 1, 2}},
        // Destination allows one index: passing is that one, failing any other.
        DrawCase{"DestinationPassesWithRule", "Dest4", Draw::PASSING, 2, {2}},
        DrawCase{"DestinationFailsOtherThanRule", "Dest4", Draw::FAILING, 2, {0, 1, 3}},
        DrawCase{"DestinationFree", "Dest4", Draw::FREE, 0, {0, 1, 2, 3}},
        // Yes-or-no kinds: the item is present only when failing or freely drawn with change.
        DrawCase{"DrugsPassing", "Drugs", Draw::PASSING, 1, {0}},
        DrawCase{"DrugsFailing", "Drugs", Draw::FAILING, 0, {1}},
        DrawCase{"DrugsFreeWithoutChange", "Drugs", Draw::FREE, 0, {0}},
        DrawCase{"DrugsFreeWithChange", "Drugs", Draw::FREE_CHANGE, 0, {1}},
        DrawCase{"DrugsDefault", "Drugs", Draw::DEFAULT, 0, {0}},
        DrawCase{"HeatPassing", "Heat", Draw::PASSING, 0, {0}},
        DrawCase{"HeatFailing", "Heat", Draw::FAILING, 1, {1}},
        DrawCase{"HeatDefault", "Heat", Draw::DEFAULT, 0, {0}},
        DrawCase{"WeaponPassing", "Weapon", Draw::PASSING, 1, {0}},
        DrawCase{"WeaponFailing", "Weapon", Draw::FAILING, 0, {1}},
        DrawCase{"WeaponFreeWithChange", "Weapon", Draw::FREE_CHANGE, 0, {1}}),
    [](const testing::TestParamInfo<DrawCase>& _Info) { return std::string(_Info.param.m_Name); });

// "Other than v" is the ascending list of indices without v, then a position drawn in it.
struct OtherThanCase
{
    const char* m_Kind;
    // True for colour and shape, false for destination: these are the modes in which each has to
    // avoid the rule's value.
    bool m_Ok;
    int m_RuleValue;
    // The index into the shortened list, fed to the draw in place of a random number.
    int m_Position;
    int m_Expected;
};

class OtherThanDrawTest : public testing::TestWithParam<OtherThanCase>
{
protected:
    engine::Scene m_Scene;
};

TEST_P(OtherThanDrawTest, TakesThePositionInTheAscendingListWithoutTheRule)
{
    const OtherThanCase& test = GetParam();
    std::shared_ptr<LuggageChara> luggage = MakeKind(test.m_Kind)->Clone();
    // Scripted before the draw, which then takes this position as its random number. This pins the
    // mapping from position to value, which the set comparison above cannot see.
    m_Scene.GetRandom().ScriptRange({test.m_Position});
    luggage->GenerateSpecificValue(test.m_RuleValue, test.m_Ok);
    EXPECT_EQ(luggage->GetValue(), test.m_Expected);
}

// For colour with rule 2 the list is {0, 1, 3}: position 1 gives 1 and position 2 gives 3. The
// cases cover a rule at the start, in the middle and at the end of the list, where an off-by-one
// would return the rule's value or skip a neighbour.
INSTANTIATE_TEST_SUITE_P(
    ColorShapeDestination, OtherThanDrawTest,
    testing::Values(OtherThanCase{"Color4", true, 0, 0, 1}, OtherThanCase{"Color4", true, 2, 2, 3},
                    OtherThanCase{"Color4", true, 2, 1, 1}, OtherThanCase{"Color4", true, 3, 2, 2},
                    OtherThanCase{"Shape3", true, 1, 1, 2}, OtherThanCase{"Shape3", true, 2, 0, 0},
                    OtherThanCase{"Dest4", false, 2, 2, 3}, OtherThanCase{"Dest4", false, 0, 0, 1}));

TEST(LuggageCharaTest, OtherThanNeverYieldsTheRuleValue)
{
    // Nothing below names the scene, but the draws need one alive. It is left unseeded, since the
    // property has to hold for whatever numbers come.
    engine::Scene scene;
    // Each index takes its turn as the rule, the first and last included, with a hundred draws of
    // both kinds. The flags differ because colour forbids its rule's index while destination
    // demands it.
    for (int rule = 0; rule < 4; ++rule)
        for (int i = 0; i < 100; ++i)
        {
            auto color = kinds::Color(4);
            color->GenerateSpecificValue(rule, true);
            EXPECT_NE(color->GetValue(), rule);
            auto destination = kinds::Destination(4);
            destination->GenerateSpecificValue(rule, false);
            EXPECT_NE(destination->GetValue(), rule);
        }
}

TEST(LuggageCharaTest, SizeAndWeightRulesPassEqualValuesAndFailLargerOnes)
{
    engine::Scene scene;
    auto sizeRule = kinds::Ranged<LuggageSize>(2, 9);
    auto weightRule = kinds::Ranged<LuggageWeight>(2, 9);
    sizeRule->SetValue(5);
    weightRule->SetValue(5);
    // One below, equal and one above the rule's 5. The equal case needs setting by hand: passing
    // draws come from [2, 5) and failing ones from [6, 9), so no draw for rule 5 produces it.
    for (const auto& [value, passes] : std::vector<std::pair<int, bool>>{{4, true}, {5, true}, {6, false}})
    {
        auto size = kinds::Ranged<LuggageSize>(2, 9);
        auto weight = kinds::Ranged<LuggageWeight>(2, 9);
        size->SetValue(value);
        weight->SetValue(value);
        EXPECT_EQ(sizeRule->Evaluate(*size), passes) << value;
        EXPECT_EQ(weightRule->Evaluate(*weight), passes) << value;
    }
}

TEST(LuggageCharaTest, YesOrNoRulesIgnoreTheirOwnValue)
{
    std::vector<std::shared_ptr<LuggageChara>> yesNo = {
        kinds::YesNo<LuggageDrugs>(), kinds::YesNo<LuggageHeat>(), kinds::YesNo<LuggageWeapon>()};
    // Rule value and luggage value are combined in all four ways. The verdict must follow the
    // luggage alone: without the item it passes, with it it fails, even when the rule's value is
    // also 1.
    for (const auto& kind : yesNo)
        for (int ruleValue : {0, 1})
        {
            auto rule = kind->Clone();
            rule->SetValue(ruleValue);
            auto without = kind->Clone();
            without->SetValue(0);
            auto with = kind->Clone();
            with->SetValue(1);
            EXPECT_TRUE(rule->Evaluate(*without)) << kind->m_SaveKey << " rule " << ruleValue;
            EXPECT_FALSE(rule->Evaluate(*with)) << kind->m_SaveKey << " rule " << ruleValue;
        }
}

TEST(LuggageCharaTest, OnlyOneSetsAYesOrNoKind)
{
    std::vector<std::shared_ptr<LuggageChara>> yesNo = {
        kinds::YesNo<LuggageDrugs>(), kinds::YesNo<LuggageHeat>(), kinds::YesNo<LuggageWeapon>()};
    for (const auto& kind : yesNo)
        for (const auto& [value, expected] :
             std::vector<std::pair<int, int>>{{1, 1}, {2, 0}, {0, 0}, {-1, 0}})
        {
            // Set to 1 first, so that 2, 0 and -1 have to clear the value. Were they merely
            // ignored, it would stay 1 and the check would fail.
            kind->SetValue(1);
            kind->SetValue(value);
            EXPECT_EQ(kind->GetValue(), expected) << kind->m_SaveKey << " SetValue(" << value << ")";
            EXPECT_EQ(kind->GetStringValue(), expected == 1 ? "Yes" : "No") << kind->m_SaveKey;
        }
}

TEST(LuggageCharaTest, EvaluateOfAnotherKindFails)
{
    auto color = kinds::Color(3);
    auto shape = kinds::Shape({engine::Prefab(), engine::Prefab()});
    auto drugs = kinds::YesNo<LuggageDrugs>();
    auto weapon = kinds::YesNo<LuggageWeapon>();
    // The indices differ on purpose. A colour rule passes any index other than its own, so
    // comparing bare numbers would let shape 1 pass colour 0; the false result has to come from
    // the mismatch of kinds.
    color->SetValue(0);
    shape->SetValue(1);
    EXPECT_FALSE(color->Evaluate(*shape));
    EXPECT_FALSE(drugs->Evaluate(*weapon));
}

TEST(LuggageCharaTest, StringValuesNameTheSelectedEntry)
{
    auto color = kinds::Color(3);
    color->SetValue(1);
    auto destination = kinds::Destination(3);
    destination->SetValue(2);
    auto shape = kinds::Shape({engine::Prefab(), engine::Prefab()});
    shape->SetValue(1);
    // Sizes and weights have no list of names; their text is the number itself.
    auto size = kinds::Ranged<LuggageSize>(2, 90);
    size->SetValue(12);
    auto weight = kinds::Ranged<LuggageWeight>(2, 90);
    weight->SetValue(47);
    EXPECT_EQ(color->GetStringValue(), "Blue");
    EXPECT_EQ(destination->GetStringValue(), "Rio");
    EXPECT_EQ(shape->GetStringValue(), "Backpack");
    EXPECT_EQ(size->GetStringValue(), "12");
    EXPECT_EQ(weight->GetStringValue(), "47");
    // Index 7 is past the three colours. SetValue accepts it, so the text lookup has to check the
    // range instead of reading beyond the list.
    color->SetValue(7);
    EXPECT_EQ(color->GetStringValue(), "");
}

TEST(LuggageCharaTest, CloneCopiesEveryAuthoredFieldAndTheValueAndStaysApart)
{
    auto size = kinds::Ranged<LuggageSize>(3, 30);
    // The opposite of what the helper sets up, so a clone built afresh without copying this field
    // would show.
    size->m_IsUnlockAtStart = false;
    size->SetValue(12);
    // Clone returns the base type. The cast gives null if the copy is of another kind, and the
    // assertion then stops the test before the pointer is used.
    auto copy = std::dynamic_pointer_cast<LuggageSize>(size->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_SaveKey, "Chara_Size");
    EXPECT_FALSE(copy->m_IsUnlockAtStart);
    EXPECT_THAT(copy->m_SizeRange, ElementsAre(3, 30));
    EXPECT_EQ(copy->GetValue(), 12);
    // Changing the copy must leave the source at 12. The draw tests depend on this when they clone
    // one prototype hundreds of times.
    copy->SetValue(20);
    EXPECT_EQ(size->GetValue(), 12);

    auto color = kinds::Color(3);
    color->SetValue(2);
    auto colorCopy = std::dynamic_pointer_cast<LuggageColor>(color->Clone());
    ASSERT_TRUE(colorCopy);
    // Asserted rather than expected, because entry 2 is read next.
    ASSERT_EQ(colorCopy->m_Colors.size(), 3u);
    EXPECT_EQ(colorCopy->m_Colors[2].m_ColorName, "Green");
    EXPECT_EQ(colorCopy->GetColor(), color->GetColor());
    EXPECT_EQ(colorCopy->GetValue(), 2);
}

TEST(LuggageCharaTest, ShapeGivesItsCarryingOffsetAndColorItsBodyColour)
{
    auto shape = kinds::Shape({engine::Prefab(), engine::Prefab(), engine::Prefab()});
    shape->SetValue(2);
    // Both results start at 9 so that an output left unwritten is noticed.
    engine::Vec3 offset(9.f), rotation(9.f);
    shape->GetHoldPosAndRot(offset, rotation);
    EXPECT_EQ(offset, shape->m_Shapes[2].m_HoldPosOffset);
    EXPECT_EQ(rotation, shape->m_Shapes[2].m_HoldRot);

    auto color = kinds::Color(4);
    color->SetValue(3);
    EXPECT_EQ(color->GetColor(), color->m_Colors[3].m_Color);
}

TEST(LuggageCharaTest, IsUnlockedOnAFreshStoreOnlyWhenUnlockedAtStart)
{
    // Brings the store that unlocking reads and writes, empty at this point, so the first two
    // answers come from m_IsUnlockAtStart.
    LuggageWorld world;
    auto shape = kinds::Shape({engine::Prefab(), engine::Prefab()});
    auto weapon = kinds::YesNo<LuggageWeapon>();
    weapon->m_IsUnlockAtStart = false;
    EXPECT_TRUE(shape->IsUnlocked());
    EXPECT_FALSE(weapon->IsUnlocked());
    // m_IsUnlockAtStart remains false, so the answer that follows can come from nothing but the
    // store.
    weapon->UnlockChara();
    EXPECT_TRUE(weapon->IsUnlocked());
    // The doubled prefix is intended: "Chara_" goes in front of a save key that already begins
    // with it, as "Chara_Size" does. Changing either part would lose unlocks already saved.
    EXPECT_EQ(world.m_Store.GetInt("Chara_Chara_Weapon"), 1);
}

// ---- rule widgets

class UIRuleTest : public testing::Test
{
protected:
    // A widget of type W whose text (and image) are children of it, as the templates build them.
    template <class W> W& MakeWidget(engine::Text*& _Text)
    {
        // Puts the widget on the root and a Text on a child, and hands the Text back through
        // _Text. The caller still has to assign it to the widget's own field, whose name differs
        // from kind to kind.
        engine::Entity& root = m_World.m_Scene.CreateEntity("Widget");
        W& widget = root.AddComponent<W>();
        _Text = &m_World.m_Scene.CreateEntity("Text", &root).AddComponent<engine::Text>();
        return widget;
    }

    LuggageWorld m_World;
};

TEST_F(UIRuleTest, EachKindFillsItsOwnWidget)
{
    // Reused throughout: each MakeWidget call points it at the new widget's text, so every block
    // checks its result before the next begins.
    engine::Text* text = nullptr;

    auto& colorWidget = MakeWidget<UIRule_Color>(text);
    colorWidget.m_ColorText = text;
    auto color = kinds::Color(3);
    color->SetValue(1);
    color->InitUIRule(colorWidget);
    // Widgets show names in capitals, unlike GetStringValue, which gives "Blue" for the same
    // index. The text takes the entry's m_UIColor, not the m_Color used for the luggage's body.
    EXPECT_EQ(text->m_Text, "BLUE");
    EXPECT_EQ(text->m_Color, color->m_Colors[1].m_UIColor);

    auto& destinationWidget = MakeWidget<UIRule_Destination>(text);
    destinationWidget.m_DestinationText = text;
    auto destination = kinds::Destination(3);
    destination->SetValue(0);
    destination->InitUIRule(destinationWidget);
    EXPECT_EQ(text->m_Text, "PARIS");

    auto& shapeWidget = MakeWidget<UIRule_Shape>(text);
    shapeWidget.m_ShapeText = text;
    // The image may share the text's entity, since the widget reaches both through its fields and
    // not by searching.
    auto& image = text->GetEntity().AddComponent<engine::Image>();
    shapeWidget.m_PictoImage = &image;
    auto shape = kinds::Shape({engine::Prefab(), engine::Prefab()});
    shape->SetValue(1);
    shape->InitUIRule(shapeWidget);
    EXPECT_EQ(text->m_Text, "BACKPACK");
    EXPECT_EQ(image.m_Sprite, "picto_Backpack");

    auto& sizeWidget = MakeWidget<UIRule_Size>(text);
    sizeWidget.m_SizeText = text;
    auto size = kinds::Ranged<LuggageSize>(2, 90);
    size->SetValue(12);
    size->InitUIRule(sizeWidget);
    EXPECT_EQ(text->m_Text, "12");

    auto& weightWidget = MakeWidget<UIRule_Weight>(text);
    weightWidget.m_WeightText = text;
    auto weight = kinds::Ranged<LuggageWeight>(2, 90);
    weight->SetValue(33);
    weight->InitUIRule(weightWidget);
    EXPECT_EQ(text->m_Text, "33");
}

TEST_F(UIRuleTest, AWidgetOfAnotherKindIsLeftAlone)
{
    engine::Text* text = nullptr;
    auto& sizeWidget = MakeWidget<UIRule_Size>(text);
    sizeWidget.m_SizeText = text;
    text->m_Text = "untouched";
    auto color = kinds::Color(3);
    // InitUIRule accepts any rule widget, so each kind has to check that it was given its own and
    // otherwise return without writing. Neither call may touch the size text.
    color->InitUIRule(sizeWidget);
    kinds::YesNo<LuggageDrugs>()->InitUIRule(sizeWidget);
    EXPECT_EQ(text->m_Text, "untouched");
}

TEST_F(UIRuleTest, CreateUIRuleMakesTheTemplateTheLastChildAndFillsIt)
{
    // Both names must be registered before the template is instantiated below, and must match the
    // "type" entries in its text.
    m_World.m_Types.RegisterComponent<UIRule_Destination>("UIRule_Destination");
    m_World.m_Types.RegisterComponent<engine::Text>("Text");
    auto destination = kinds::Destination(3);
    // The "ref" names the child's "id", so each instance's m_DestinationText has to be resolved to
    // the Text within that same instance.
    destination->m_UIRule_InGame = m_World.Inline("tests/RuleDestinationInGame", R"({
        "name": "RuleDestination",
        "components": [{"type": "UIRule_Destination", "m_DestinationText": {"ref": "text"}}],
        "children": [{"id": "text", "name": "Text", "components": [{"type": "Text"}]}]})");
    // One template serves both calls; the two results are told apart by their place among the
    // children.
    destination->m_UIRule_StartDay = destination->m_UIRule_InGame;
    destination->SetValue(2);
    engine::Entity& container = m_World.m_Scene.CreateEntity("Rules");
    // An existing child occupies index 0, so the new widgets must come after it, at 1 and 2 in the
    // order of the calls.
    m_World.m_Scene.CreateEntity("Earlier", &container);

    engine::Entity* inGame = destination->CreateUIRule_InGame(container);
    engine::Entity* startDay = destination->CreateUIRule_StartDay(container);

    // These assertions come first because the entities and child indices are used directly
    // afterwards.
    ASSERT_NE(inGame, nullptr);
    ASSERT_NE(startDay, nullptr);
    ASSERT_EQ(container.GetChildCount(), 3u);
    EXPECT_EQ(container.GetChild(1), inGame);
    EXPECT_EQ(container.GetChild(2), startDay);
    // Value 2 is Rio, so the text shows that creating the widget also filled it, with no separate
    // InitUIRule call.
    EXPECT_EQ(inGame->FindChild("Text")->GetComponent<engine::Text>()->m_Text, "RIO");
}

} // namespace
