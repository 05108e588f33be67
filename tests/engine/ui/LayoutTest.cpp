/*
 * Checks where the vertical and horizontal layouts put their children. LayoutFixture builds one
 * padded container with three children of different sizes, and the tests read the children's
 * pivots back through PivotOf. A table covers both directions with three alignments; the single
 * tests then change the children or the layout and read again. Most of these reads happen without
 * a scene tick, so a layout has to answer with up-to-date positions as soon as it is asked.
 */
#include "UITestScene.h"

#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

using bagcheck_test::Placement;
using bagcheck_test::UITestScene;
using engine::Alignment;
using engine::Entity;
using engine::LayoutGroup;
using engine::RectTransform;
using engine::Vec2;

namespace
{

Vec2 PivotOf(const Entity& _Entity)
{
    // The entity must have a RectTransform, as the result is used without a check. The position is
    // relative to the parent's pivot, which for the fixture's container is its centre.
    return _Entity.GetComponent<RectTransform>()->GetLocalPosition();
}

void ExpectPivots(const std::vector<Entity*>& _Children, const std::vector<Vec2>& _Expected)
{
    // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    ASSERT_EQ(_Children.size(), _Expected.size());
    for (std::size_t i = 0; i < _Children.size(); ++i)
    {
        EXPECT_NEAR(PivotOf(*_Children[i]).x, _Expected[i].x, 1e-3f) << "child " << i;
        EXPECT_NEAR(PivotOf(*_Children[i]).y, _Expected[i].y, 1e-3f) << "child " << i;
    }
}

// A 600 x 400 container in the middle of the canvas (its local rectangle runs from (-300, -200) to
// (300, 200)), padded 10 left, 20 right, 30 top and 40 bottom, 5 apart, holding three children of
// sizes 100 x 50, 200 x 60 and 50 x 70.
class LayoutFixture
{
public:
    // Call this once per fixture: a second call would build another container and append its
    // children to m_Children behind the first three. The returned layout and the stored pointers
    // refer to objects in m_UI's scene, so they must not outlive the fixture.
    template <class Layout> Layout& Make(Alignment _Alignment)
    {
        m_Container = &m_UI.MakeElement("Container", m_UI.MakeCanvas(), {{600.f, 400.f}});
        Layout& layout = m_Container->AddComponent<Layout>();
        layout.m_Padding = {10.f, 20.f, 30.f, 40.f};
        layout.m_Spacing = 5.f;
        layout.m_ChildAlignment = _Alignment;
        for (const Vec2& size : {Vec2(100.f, 50.f), Vec2(200.f, 60.f), Vec2(50.f, 70.f)})
            m_Children.push_back(&m_UI.MakeElement("Child", *m_Container, {size}));
        return layout;
    }

    UITestScene m_UI;
    Entity* m_Container = nullptr;
    std::vector<Entity*> m_Children;
};

struct LayoutCase
{
    const char* m_Name;
    bool m_Vertical;
    Alignment m_Alignment;
    std::array<Vec2, 3> m_Pivots; // of the three children, in the container's local coordinates
};

// GoogleTest finds this operator when it prints a failing parameter; without it the message would
// show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& _Out, const LayoutCase& _Case)
{
    return _Out << _Case.m_Name;
}

class LayoutPlacementTest : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(LayoutPlacementTest, PlacesChildrenInOrderWithSpacingAndPadding)
{
    LayoutFixture fixture;
    if (GetParam().m_Vertical)
        fixture.Make<engine::VerticalLayout>(GetParam().m_Alignment);
    else
        fixture.Make<engine::HorizontalLayout>(GetParam().m_Alignment);
    const auto& pivots = GetParam().m_Pivots;
    ExpectPivots(fixture.m_Children, {pivots.begin(), pivots.end()});
}

// The padding leaves x from -290 to 280 and y from -160 to 170. Vertically the children need 50 +
// 60 + 70 + 2 * 5 = 190. At the upper left the first one's top is 170, so its centre is y = 145,
// and the second starts at 170 - 50 - 5 = 115 with its centre at 85. At the middle the run starts
// at 5 + 95 = 100, at the lower right at -160 + 190 = 30. Across the run each child is aligned on
// its own, hence the different x values.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutPlacementTest,
                         testing::Values(LayoutCase{"VerticalUpperLeft",
                                                    true,
                                                    Alignment::UPPER_LEFT,
                                                    {{{-240.f, 145.f}, {-190.f, 85.f}, {-265.f, 15.f}}}},
                                         LayoutCase{"VerticalMiddleCenter",
                                                    true,
                                                    Alignment::MIDDLE_CENTER,
                                                    {{{-5.f, 75.f}, {-5.f, 15.f}, {-5.f, -55.f}}}},
                                         LayoutCase{"VerticalLowerRight",
                                                    true,
                                                    Alignment::LOWER_RIGHT,
                                                    {{{230.f, 5.f}, {180.f, -55.f}, {255.f, -125.f}}}},
                                         LayoutCase{"HorizontalUpperLeft",
                                                    false,
                                                    Alignment::UPPER_LEFT,
                                                    {{{-240.f, 145.f}, {-85.f, 140.f}, {45.f, 135.f}}}},
                                         LayoutCase{"HorizontalMiddleCenter",
                                                    false,
                                                    Alignment::MIDDLE_CENTER,
                                                    {{{-135.f, 5.f}, {20.f, 5.f}, {150.f, 5.f}}}},
                                         LayoutCase{"HorizontalLowerRight",
                                                    false,
                                                    Alignment::LOWER_RIGHT,
                                                    {{{-30.f, -135.f}, {125.f, -130.f}, {255.f, -125.f}}}}),
                         [](const testing::TestParamInfo<LayoutCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

TEST(LayoutTest, InactiveChildrenLeaveNoGapAndComeBackInTheirPlace)
{
    LayoutFixture fixture;
    fixture.Make<engine::VerticalLayout>(Alignment::UPPER_LEFT);
    fixture.m_Children[0]->SetActive(false);
    // The second child moves up to the top edge: 170 - 30 = 140. The third follows at 170 - 60 - 5
    // - 35 = 70.
    EXPECT_NEAR(PivotOf(*fixture.m_Children[1]).y, 140.f, 1e-3f);
    EXPECT_NEAR(PivotOf(*fixture.m_Children[2]).y, 70.f, 1e-3f);
    fixture.m_Children[0]->SetActive(true);
    EXPECT_NEAR(PivotOf(*fixture.m_Children[1]).y, 85.f, 1e-3f);
}

TEST(LayoutTest, ANewChildGoesLastAndADestroyedOneLeavesTheRunAtOnce)
{
    LayoutFixture fixture;
    fixture.Make<engine::VerticalLayout>(Alignment::UPPER_LEFT);
    Entity& added = fixture.m_UI.MakeElement("Added", *fixture.m_Container, {{40.f, 10.f}});
    // The first three end at 170 - 190 = -20; after the spacing the new child starts at -25, and
    // half its height of 10 gives -30.
    EXPECT_NEAR(PivotOf(added).y, -30.f, 1e-3f);
    fixture.m_Children[1]->Destroy();
    // Destroy() takes effect in the layout before the entity leaves the container, which the child
    // count shows only after the tick.
    EXPECT_NEAR(PivotOf(*fixture.m_Children[2]).y, 80.f, 1e-3f);
    fixture.m_UI.GetScene().Tick(0.016f);
    ASSERT_EQ(fixture.m_Container->GetChildCount(), 3u);
    EXPECT_NEAR(PivotOf(added).y, 35.f, 1e-3f);
}

TEST(LayoutTest, AChildsOwnAnchorsAreIgnoredButItsPivotIsKept)
{
    LayoutFixture fixture;
    fixture.Make<engine::HorizontalLayout>(Alignment::UPPER_LEFT);
    RectTransform& first = *fixture.m_Children[0]->GetComponent<RectTransform>();
    first.m_AnchorMin = first.m_AnchorMax = {1.f, 0.f};
    first.m_AnchoredPosition = {500.f, 500.f};
    // With the pivot at the child's upper left corner, its local position is the corner of the
    // padded area itself, (-290, 170). The anchors meet in one point, so the size stays 100 x 50.
    first.m_Pivot = {0.f, 1.f};
    EXPECT_NEAR(first.GetLocalPosition().x, -290.f, 1e-3f);
    EXPECT_NEAR(first.GetLocalPosition().y, 170.f, 1e-3f);
    EXPECT_NEAR(first.GetSize().x, 100.f, 1e-3f);
    EXPECT_NEAR(first.GetSize().y, 50.f, 1e-3f);
}

TEST(LayoutTest, ADisabledLayoutLeavesChildrenWhereTheirAnchorsPutThem)
{
    LayoutFixture fixture;
    fixture.Make<engine::VerticalLayout>(Alignment::UPPER_LEFT).SetEnabled(false);
    for (Entity* child : fixture.m_Children)
    {
        // The children are anchored to the container's centre without an offset, so all three
        // pivots fall on its pivot.
        EXPECT_NEAR(PivotOf(*child).x, 0.f, 1e-3f);
        EXPECT_NEAR(PivotOf(*child).y, 0.f, 1e-3f);
    }
}

TEST(LayoutTest, ContentLengthSumsTheChildrenAndTheSpacing)
{
    LayoutFixture fixture;
    const LayoutGroup& layout = fixture.Make<engine::HorizontalLayout>(Alignment::UPPER_LEFT);
    // 100 + 200 + 50 plus two gaps of 5; the padding is not part of it.
    EXPECT_FLOAT_EQ(layout.GetContentLength(), 360.f);
    EXPECT_EQ(layout.GetLaidOutChildren().size(), 3u);
}

} // namespace
