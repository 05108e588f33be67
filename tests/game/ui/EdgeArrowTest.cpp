// The edge arrow: hidden while the guidance arrow's target is in sight, otherwise at the edge of the
// screen's free area, pointing the way out towards the target.

#include "game/ui/EdgeArrow.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using engine::Vec2;
using engine::Vec3;

const Vec2 c_Canvas{1080.f, 1920.f};

// One target position and the arrow expected for it, on the canvas above.
struct PlaceCase
{
    const char* m_Name;
    // In canvas units from the bottom left corner, with y growing upwards.
    Vec2 m_Seen;
    bool m_Behind;
    // Whether the bottom inset counts. Without it only the margin is kept free below.
    bool m_BottomCovered;
    // Empty when hidden.
    std::string m_Sprite;
};

TEST(EdgeArrowPlace, StaysHiddenInSightAndOtherwiseSitsOnTheEdgeTowardsTheTarget)
{
    EdgeArrow arrow;
    // With these numbers the free area runs from x 110 to 970 (1080 - 110), and up to y 1610 (1920
    // - 200 - 110). Its bottom is 410 (300 + 110) while covered and 110 otherwise.
    arrow.m_Margin = 110.f;
    arrow.m_TopInset = 200.f;
    arrow.m_BottomInset = 300.f;
    // The two cases at y 200 differ only in the covered flag: 200 lies below 410, so the arrow
    // points down, but above 110, so it hides. The last case uses the middle of the canvas, which
    // would be in sight if the behind flag did not count.
    const PlaceCase cases[] = {
        {"in the middle", {540.f, 960.f}, false, true, ""},
        {"off the left", {-300.f, 900.f}, false, true, "ui/ArrowLeft"},
        {"off the right, low", {1500.f, 600.f}, false, true, "ui/ArrowRight"},
        {"under the top bar", {540.f, 1800.f}, false, true, "ui/ArrowUp"},
        {"under the rule bar", {540.f, 200.f}, false, true, "ui/ArrowDown"},
        {"there once the rule bar has gone", {540.f, 200.f}, false, false, ""},
        {"far below", {560.f, -4000.f}, false, false, "ui/ArrowDown"},
        {"behind the camera", {540.f, 960.f}, true, true, "ui/ArrowDown"},
    };
    for (const PlaceCase& entry : cases)
    {
        // The placement is measured from the canvas centre, so half the canvas is added below
        // before comparing with corner-based numbers.
        const EdgeArrow::Placement placement =
            arrow.Place(entry.m_Seen, entry.m_Behind, c_Canvas, entry.m_BottomCovered);
        EXPECT_EQ(placement.m_Shown, !entry.m_Sprite.empty()) << entry.m_Name;
        if (!placement.m_Shown)
            continue;
        EXPECT_EQ(placement.m_Sprite, entry.m_Sprite) << entry.m_Name;
        // On the free area's edge, on the side it points to.
        const Vec2 at = placement.m_Position + c_Canvas * 0.5f;
        const float bottom = entry.m_BottomCovered ? 410.f : 110.f;
        EXPECT_GE(at.x, 110.f - 1e-3f) << entry.m_Name;
        EXPECT_LE(at.x, 970.f + 1e-3f) << entry.m_Name;
        EXPECT_GE(at.y, bottom - 1e-3f) << entry.m_Name;
        EXPECT_LE(at.y, 1610.f + 1e-3f) << entry.m_Name;
        // The range checks alone would accept a point in the middle of the area, so the distance
        // to the one edge the sprite names is measured too.
        const float edge = entry.m_Sprite == "ui/ArrowLeft"    ? std::abs(at.x - 110.f)
                           : entry.m_Sprite == "ui/ArrowRight" ? std::abs(at.x - 970.f)
                           : entry.m_Sprite == "ui/ArrowUp"    ? std::abs(at.y - 1610.f)
                                                               : std::abs(at.y - bottom);
        EXPECT_LT(edge, 1e-2f) << entry.m_Name;
    }
}

TEST(EdgeArrowProject, SeesAPointWhereTheCameraShowsIt)
{
    engine::Scene scene;
    // The same size is passed to Project as the canvas, so pixels and canvas units match one to
    // one.
    scene.GetInput().SetScreenSize(Vec2(540.f, 960.f));
    engine::Entity& eye = scene.CreateEntity("Camera");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.m_FieldOfView = 40.f;
    eye.SetPosition(Vec3(2.f, 12.f, -9.f));
    eye.SetRotation(engine::Math::Euler(55.f, 20.f, 0.f));
    // The last point lies outside the 540 by 960 screen: Project must return it as it is, not
    // clamped to the edge.
    for (const Vec2& pixel : {Vec2(270.f, 480.f), Vec2(10.f, 900.f), Vec2(530.f, 40.f), Vec2(-200.f, 1500.f)})
    {
        // A round trip: the pixel is sent 15 units into the world and must come back to itself
        // through Project.
        const Vec3 world = camera.ScreenToWorldPoint(Vec3(pixel, 15.f));
        // Starts at the opposite of the expected answer, so Project has to write it.
        bool behind = true;
        const Vec2 seen = EdgeArrow::Project(camera, world, Vec2(540.f, 960.f), behind);
        EXPECT_FALSE(behind);
        EXPECT_NEAR(seen.x, pixel.x, 0.05f);
        EXPECT_NEAR(seen.y, pixel.y, 0.05f);
    }
    // Behind the camera, the side is kept.
    bool behind = false;
    // Subtracting the turned offset puts the point 3 units to the camera's right and 5 behind it.
    // Dividing by that negative depth alone would mirror it to the left, yet it must land beyond
    // the right edge at 540.
    const Vec3 back = eye.GetPosition() - engine::Math::Rotate(eye.GetRotation(), Vec3(-3.f, 0.f, 5.f));
    const Vec2 seen = EdgeArrow::Project(camera, back, Vec2(540.f, 960.f), behind);
    EXPECT_TRUE(behind);
    EXPECT_GT(seen.x, 540.f);
}

} // namespace
