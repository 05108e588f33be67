/*
 * Checks how RectTransform turns anchors, size, offset and pivot into a rectangle, and how Canvas
 * scales between screen pixels and canvas units. The tests build small trees through UITestScene,
 * whose canvas measures 1080 x 1920 units unless a test sets another screen size. Rectangles are
 * compared in canvas coordinates, which takes in the placement and scale of the parents along the
 * way. The later tests go the other way, from a screen point through the canvas scale to an
 * element's local coordinates, with the pivot as origin.
 */
#include "UITestScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using bagcheck_test::Placement;
using bagcheck_test::UITestScene;
using engine::Canvas;
using engine::Entity;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

namespace
{

void ExpectRectNear(const Rect& _Actual, const Rect& _Expected)
{
    EXPECT_NEAR(_Actual.m_Min.x, _Expected.m_Min.x, 1e-3f);
    EXPECT_NEAR(_Actual.m_Min.y, _Expected.m_Min.y, 1e-3f);
    EXPECT_NEAR(_Actual.m_Max.x, _Expected.m_Max.x, 1e-3f);
    EXPECT_NEAR(_Actual.m_Max.y, _Expected.m_Max.y, 1e-3f);
}

struct AnchorCase
{
    const char* m_Name;
    // The braces in the table give size, anchored position, lower anchor, upper anchor and pivot,
    // in that order. What a row leaves out stays centred: anchors and pivot at (0.5, 0.5) with no
    // offset.
    Placement m_Placement;
    Rect m_Expected; // in canvas units, on the 1080 x 1920 canvas
};

std::ostream& operator<<(std::ostream& _Out, const AnchorCase& _Case)
{
    return _Out << _Case.m_Name;
}

class AnchorTest : public testing::TestWithParam<AnchorCase>
{
};

TEST_P(AnchorTest, PlacesTheRectangleInItsParent)
{
    UITestScene ui;
    Entity& canvas = ui.MakeCanvas();
    Entity& element = ui.MakeElement("Element", canvas, GetParam().m_Placement);
    ExpectRectNear(element.GetComponent<RectTransform>()->GetCanvasRect(), GetParam().m_Expected);
}

// The size is added to the span between the anchors. In "StretchedWithAnInset" the width is 1080 -
// 40 = 1040 and the height 1920 - 100 = 1820; centred, that leaves 20 free on the left and right
// and 50 above and below. In "UpperRightCorner" the anchors meet at (1080, 1920), the offset moves
// the pivot to (1050, 1860), and the rectangle extends from there by its size to (670, 1740).
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    testing::Values(AnchorCase{"CentredPoint", {{100.f, 100.f}}, {{490.f, 910.f}, {590.f, 1010.f}}},
                    AnchorCase{"LowerLeftCorner",
                               {{100.f, 50.f}, {10.f, 20.f}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}},
                               {{10.f, 20.f}, {110.f, 70.f}}},
                    AnchorCase{"UpperRightCorner",
                               {{380.f, 120.f}, {-30.f, -60.f}, {1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}},
                               {{670.f, 1740.f}, {1050.f, 1860.f}}},
                    AnchorCase{"StretchedOverTheParent",
                               {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {1.f, 1.f}},
                               {{0.f, 0.f}, {1080.f, 1920.f}}},
                    AnchorCase{"StretchedWithAnInset",
                               {{-40.f, -100.f}, {0.f, 0.f}, {0.f, 0.f}, {1.f, 1.f}},
                               {{20.f, 50.f}, {1060.f, 1870.f}}},
                    AnchorCase{"BandAlongTheBottom",
                               {{0.f, 300.f}, {0.f, 0.f}, {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}},
                               {{0.f, 0.f}, {1080.f, 300.f}}},
                    AnchorCase{"PivotAtTheUpperLeft",
                               {{100.f, 100.f}, {0.f, 0.f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 1.f}},
                               {{540.f, 860.f}, {640.f, 960.f}}}),
    [](const testing::TestParamInfo<AnchorCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST(RectTransformTest, AChildIsPlacedInsideItsParentsRectangle)
{
    UITestScene ui;
    Entity& canvas = ui.MakeCanvas();
    Entity& parent = ui.MakeElement("Parent", canvas,
                                    {{200.f, 200.f}, {100.f, 100.f}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}});
    // The parent covers 100 to 300 on both axes. Anchors from 0.5 to 1 across take its right half,
    // 200 to 300, and 0 to 1 upwards take its full height.
    Entity& child = ui.MakeElement("Child", parent, {{0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.f}, {1.f, 1.f}});
    ExpectRectNear(child.GetComponent<RectTransform>()->GetCanvasRect(), {{200.f, 100.f}, {300.f, 300.f}});
}

TEST(RectTransformTest, AnEntityWithoutARectangleHandsItsParentsOnToItsChildren)
{
    UITestScene ui;
    Entity& canvas = ui.MakeCanvas();
    Entity& parent = ui.MakeElement("Parent", canvas,
                                    {{200.f, 200.f}, {100.f, 100.f}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}});
    // This entity gets no RectTransform, so the child's anchors must refer to the rectangle of
    // "Parent", two levels up.
    Entity& plain = ui.GetScene().CreateEntity("Plain", &parent);
    Entity& child = ui.MakeElement("Child", plain, {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {1.f, 1.f}});
    ExpectRectNear(child.GetComponent<RectTransform>()->GetCanvasRect(), {{100.f, 100.f}, {300.f, 300.f}});
}

TEST(RectTransformTest, TheEntitysScaleGrowsTheElementAndItsChildrenAboutThePivot)
{
    UITestScene ui;
    Entity& canvas = ui.MakeCanvas();
    Entity& parent = ui.MakeElement("Parent", canvas, {{100.f, 100.f}});
    // Scaling about the pivot at (540, 960) turns a half width of 50 into 100, giving 440 to 640.
    // The child's offset of 20 doubles as well, which puts its centre at x = 580, and its size of
    // 10 becomes 20, so it spans 570 to 590.
    parent.SetLocalScale({2.f, 2.f, 1.f});
    Entity& child = ui.MakeElement("Child", parent, {{10.f, 10.f}, {20.f, 0.f}});
    ExpectRectNear(parent.GetComponent<RectTransform>()->GetCanvasRect(), {{440.f, 860.f}, {640.f, 1060.f}});
    ExpectRectNear(child.GetComponent<RectTransform>()->GetCanvasRect(), {{570.f, 950.f}, {590.f, 970.f}});
}

TEST(RectTransformTest, LocalPositionIsThePivotRelativeToTheParentsPivot)
{
    UITestScene ui;
    Entity& canvas = ui.MakeCanvas();
    // The parent's pivot is its lower left corner, at the canvas origin.
    Entity& parent =
        ui.MakeElement("Parent", canvas, {{400.f, 400.f}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}});
    RectTransform& rect = *ui.MakeElement("Child", parent, {{10.f, 10.f}, {0.f, 0.f}, {1.f, 1.f}, {1.f, 1.f}})
                               .GetComponent<RectTransform>();
    // Setting the local position has to work back to the anchored one. The anchors sit at the
    // parent's upper right corner, (400, 400) from its pivot, so the result is -30 - 400 = -430
    // and 40 - 400 = -360.
    rect.SetLocalPosition({-30.f, 40.f});
    EXPECT_NEAR(rect.GetLocalPosition().x, -30.f, 1e-4f);
    EXPECT_NEAR(rect.GetLocalPosition().y, 40.f, 1e-4f);
    EXPECT_NEAR(rect.m_AnchoredPosition.x, -430.f, 1e-4f);
    EXPECT_NEAR(rect.m_AnchoredPosition.y, -360.f, 1e-4f);
    EXPECT_NEAR(rect.GetCanvasRect().GetCenter().x, -30.f, 1e-4f);
    EXPECT_NEAR(rect.GetCanvasRect().GetCenter().y, 40.f, 1e-4f);
}

struct ScreenCase
{
    const char* m_Name;
    Vec2 m_Screen;
    // 0 scales by the width ratio, 1 by the height ratio, and values between blend the two.
    float m_Match;
    float m_Scale;
    Vec2 m_CanvasSize;
};

std::ostream& operator<<(std::ostream& _Out, const ScreenCase& _Case)
{
    return _Out << _Case.m_Name;
}

class CanvasScaleTest : public testing::TestWithParam<ScreenCase>
{
};

TEST_P(CanvasScaleTest, ScalesTheReferenceResolutionToTheScreen)
{
    UITestScene ui;
    ui.GetScene().GetInput().SetScreenSize(GetParam().m_Screen);
    Canvas& canvas = *ui.MakeCanvas().GetComponent<Canvas>();
    // The field is set after the canvas was made, so the scale has to follow its value at the time
    // of the call.
    canvas.m_MatchWidthOrHeight = GetParam().m_Match;
    EXPECT_NEAR(canvas.GetScaleFactor(), GetParam().m_Scale, 1e-4f);
    EXPECT_NEAR(canvas.GetSize().x, GetParam().m_CanvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas.GetSize().y, GetParam().m_CanvasSize.y, 1e-2f);
}

// The canvas size is the screen size divided by the scale. Matching the height of the tall phone
// gives 2340 / 1920 = 1.21875 and a width of 1080 / 1.21875 = 886.154. In the blend row the ratios
// are 2 and 0.5, which must cancel out to 1; a plain average would give 1.25. Without a screen the
// scale stays 1, so nothing is divided by zero.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    testing::Values(ScreenCase{"Reference", {1080.f, 1920.f}, 0.f, 1.f, {1080.f, 1920.f}},
                    ScreenCase{"HalfSize", {540.f, 960.f}, 0.f, 0.5f, {1080.f, 1920.f}},
                    ScreenCase{"TallPhoneKeepsTheWidth", {1080.f, 2340.f}, 0.f, 1.f, {1080.f, 2340.f}},
                    ScreenCase{
                        "TallPhoneKeepsTheHeight", {1080.f, 2340.f}, 1.f, 1.21875f, {886.154f, 1920.f}},
                    ScreenCase{"BlendEvensOutOppositeRatios", {2160.f, 960.f}, 0.5f, 1.f, {2160.f, 960.f}},
                    ScreenCase{"NoScreenYet", {0.f, 0.f}, 0.f, 1.f, {0.f, 0.f}}),
    [](const testing::TestParamInfo<ScreenCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST(RectTransformTest, ScreenPointsReachLocalCoordinatesThroughTheCanvasScale)
{
    UITestScene ui;
    ui.GetScene().GetInput().SetScreenSize({540.f, 960.f});
    Entity& canvas = ui.MakeCanvas();
    RectTransform& rect = *ui.MakeElement("Element", canvas, {{100.f, 100.f}}).GetComponent<RectTransform>();
    Vec2 local;
    // The screen is half the reference size, so the scale is 0.5 and the screen's centre is the
    // element's pivot. A point 24 pixels away from it is 24 / 0.5 = 48 units away, just inside the
    // half width of 50.
    ASSERT_TRUE(rect.ScreenPointToLocalPoint({270.f, 480.f}, local));
    EXPECT_NEAR(local.x, 0.f, 1e-4f);
    EXPECT_NEAR(local.y, 0.f, 1e-4f);
    ASSERT_TRUE(rect.ScreenPointToLocalPoint({294.f, 456.f}, local));
    EXPECT_NEAR(local.x, 48.f, 1e-4f);
    EXPECT_NEAR(local.y, -48.f, 1e-4f);
    EXPECT_TRUE(rect.ContainsScreenPoint({294.f, 456.f}));
    // The maximum edges are outside, so that neighbours never share a point.
    EXPECT_FALSE(rect.ContainsScreenPoint({295.f, 480.f}));
    // This point is exactly (-50, -50) in local coordinates: the minimum edges belong to the
    // element.
    EXPECT_TRUE(rect.ContainsScreenPoint({245.f, 455.f}));
}

// A joystick treats its base's anchored position and local points of its area as one space: true
// when the base's anchors sit at the area's pivot.
TEST(RectTransformTest, AnchoredPositionAtTheParentsPivotMatchesTheParentsLocalPoints)
{
    UITestScene ui;
    Entity& canvas = ui.MakeCanvas();
    Entity& area = ui.MakeElement("Area", canvas, {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {1.f, 1.f}});
    Entity& base = ui.MakeElement("Base", area, {{260.f, 260.f}, {0.f, -560.f}});
    Vec2 local;
    // The area fills the canvas, so its pivot is at (540, 960), and the screen point lies at (0,
    // 400 - 960) = (0, -560) from it, the same pair as the base's anchored position.
    ASSERT_TRUE(area.GetComponent<RectTransform>()->ScreenPointToLocalPoint({540.f, 400.f}, local));
    EXPECT_NEAR(local.x, base.GetComponent<RectTransform>()->m_AnchoredPosition.x, 1e-4f);
    EXPECT_NEAR(local.y, base.GetComponent<RectTransform>()->m_AnchoredPosition.y, 1e-4f);
}

TEST(RectTransformTest, WithoutACanvasNoScreenPointConverts)
{
    UITestScene ui;
    // The entity has no canvas above it, and so no scale to convert a screen point with. Callers
    // must check the returned flag before they use the local point.
    Entity& loose = ui.GetScene().CreateEntity("Loose");
    RectTransform& rect = loose.AddComponent<RectTransform>();
    Vec2 local{7.f, 7.f};
    EXPECT_FALSE(rect.ScreenPointToLocalPoint({10.f, 10.f}, local));
    EXPECT_FALSE(rect.ContainsScreenPoint({0.f, 0.f}));
}

} // namespace
