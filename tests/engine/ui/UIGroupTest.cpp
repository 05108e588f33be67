/*
 * Checks how the UIGroup components above an element combine: alphas multiply, while taking and
 * blocking input hold only if no enabled group switches them off. The parameterised test puts two
 * groups on a nested tree and asks the static Effective functions about an element that has no
 * group itself. The plain tests cover no group at all, a disabled group and the alpha a graphic is
 * drawn with.
 */
#include "UITestScene.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UIGroup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using bagcheck_test::UITestScene;
using engine::Entity;
using engine::UIGroup;

namespace
{

// Serves both as the settings of one group and as the expected combination. As a setting, m_Alpha
// may lie outside 0 to 1.
struct GroupState
{
    float m_Alpha;
    bool m_Interactable;
    bool m_BlocksInput;
};

struct GroupCase
{
    const char* m_Name;
    GroupState m_Outer;
    GroupState m_Inner;
    GroupState m_Effective;
};

std::ostream& operator<<(std::ostream& _Out, const GroupCase& _Case)
{
    return _Out << _Case.m_Name;
}

class GroupCombinationTest : public testing::TestWithParam<GroupCase>
{
};

void Apply(UIGroup& _Group, const GroupState& _State)
{
    _Group.m_Alpha = _State.m_Alpha;
    _Group.m_Interactable = _State.m_Interactable;
    _Group.m_BlocksInput = _State.m_BlocksInput;
}

// An outer group on a screen, an inner one on a card of it, and an element two levels further down.
TEST_P(GroupCombinationTest, AnElementCombinesEveryEnclosingGroup)
{
    UITestScene ui;
    Entity& screen = ui.MakeElement("Screen", ui.MakeCanvas());
    Entity& card = ui.MakeElement("Card", screen);
    // The row in between has no group, so the lookup has to carry on past ancestors without one.
    Entity& element = ui.MakeImage("Element", ui.MakeElement("Row", card));
    Apply(screen.AddComponent<UIGroup>(), GetParam().m_Outer);
    Apply(card.AddComponent<UIGroup>(), GetParam().m_Inner);

    EXPECT_FLOAT_EQ(UIGroup::EffectiveAlpha(element), GetParam().m_Effective.m_Alpha);
    EXPECT_EQ(UIGroup::EffectiveInteractable(element), GetParam().m_Effective.m_Interactable);
    EXPECT_EQ(UIGroup::EffectiveBlocksInput(element), GetParam().m_Effective.m_BlocksInput);
}

// AlphasMultiply expects 0.5 * 0.5 = 0.25. In AlphaIsClamped the raw product of 1.5 and -1 would
// be -1.5, but the result has to stay at 0. HiddenScreen shows that a fully open inner group
// cannot undo what the outer one closes.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupCombinationTest,
    testing::Values(
        GroupCase{"BothOpen", {1.f, true, true}, {1.f, true, true}, {1.f, true, true}},
        GroupCase{"AlphasMultiply", {0.5f, true, true}, {0.5f, true, true}, {0.25f, true, true}},
        GroupCase{"OuterNotInteractable", {1.f, false, true}, {1.f, true, true}, {1.f, false, true}},
        GroupCase{"InnerNotInteractable", {1.f, true, true}, {1.f, false, true}, {1.f, false, true}},
        GroupCase{"OuterLetsInputThrough", {1.f, true, false}, {1.f, true, true}, {1.f, true, false}},
        GroupCase{"HiddenScreen", {0.f, false, false}, {1.f, true, true}, {0.f, false, false}},
        GroupCase{"AlphaIsClamped", {1.5f, true, true}, {-1.f, true, true}, {0.f, true, true}}),
    [](const testing::TestParamInfo<GroupCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST(UIGroupTest, WithoutGroupsAnElementIsOpaqueAndTakesInput)
{
    UITestScene ui;
    Entity& element = ui.MakeImage("Element", ui.MakeCanvas());
    // These are the neutral values of the combination: 1 for the product and true for the two
    // flags.
    EXPECT_FLOAT_EQ(UIGroup::EffectiveAlpha(element), 1.f);
    EXPECT_TRUE(UIGroup::EffectiveInteractable(element));
    EXPECT_TRUE(UIGroup::EffectiveBlocksInput(element));
}

TEST(UIGroupTest, ADisabledGroupHasNoEffect)
{
    UITestScene ui;
    Entity& screen = ui.MakeElement("Screen", ui.MakeCanvas());
    Entity& element = ui.MakeImage("Element", screen);
    UIGroup& group = screen.AddComponent<UIGroup>();
    // Every value is the opposite of the neutral one, so all three checks fail if the disabled
    // group still counts.
    Apply(group, {0.f, false, false});
    group.SetEnabled(false);
    EXPECT_FLOAT_EQ(UIGroup::EffectiveAlpha(element), 1.f);
    EXPECT_TRUE(UIGroup::EffectiveInteractable(element));
    EXPECT_TRUE(UIGroup::EffectiveBlocksInput(element));
}

TEST(UIGroupTest, TheDrawnAlphaIsTheColoursTimesTheGroups)
{
    UITestScene ui;
    Entity& screen = ui.MakeElement("Screen", ui.MakeCanvas());
    engine::Graphic& graphic = *ui.MakeImage("Element", screen).GetComponent<engine::Graphic>();
    // The colour and the group are both at 0.5, so the product of 0.25 differs from what either
    // would give alone.
    graphic.m_Color.a = 0.5f;
    screen.AddComponent<UIGroup>().m_Alpha = 0.5f;
    EXPECT_FLOAT_EQ(graphic.GetDrawnAlpha(), 0.25f);
}

} // namespace
