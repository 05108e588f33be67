/*
 * Opens and closes the unlock pop-up in a small airport scene and checks what the player would
 * see. OpenUnlock puts a showcase model under the manager, turns on the showcase camera and fills
 * the description; OnClosed reverses this and runs the call-back, counted in m_Closed. SetUp must
 * build the world before it asks for the manager.
 */
#include "AirportWorld.h"

#include "engine/math/Math.h"

#include <gtest/gtest.h>

namespace
{

using bagcheck_test::AirportWorld;
using engine::Vec3;

class AirportUnlockPopupTest : public AirportWorld
{
protected:
    void SetUp() override
    {
        Build();
        m_Manager = UnlockManager::Instance();
        ASSERT_NE(m_Manager, nullptr);
        m_Kind = Kind<LuggageSize>("Chara_Size", 26.f);
    }

    void Open()
    {
        m_Manager->OpenUnlock(m_Kind->m_UnlockablePrefab, [this] { ++m_Closed; });
    }

    int Models() const { return static_cast<int>(m_Scene.FindObjectsOfType<Unlockable>().size()); }

    UnlockManager* m_Manager = nullptr;
    std::shared_ptr<LuggageChara> m_Kind;
    int m_Closed = 0;
};

TEST_F(AirportUnlockPopupTest, ThePopupShowsTheModelAtItsOriginAndItsDescription)
{
    EXPECT_FALSE(ShowcaseCamera().IsEnabled()) << "off until a pop-up opens";
    Open();
    Unlockable* model = m_Manager->m_Unlockable.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetEntity().GetParent(), &m_Manager->GetEntity());
    EXPECT_EQ(model->GetEntity().GetLocalPosition(), Vec3(0.f));
    // The template stands at (3, 2, 1) turned by 90 degrees, so a zero position and no rotation
    // show that opening reset both.
    EXPECT_NEAR(engine::Math::Angle(model->GetEntity().GetLocalRotation(), engine::Quat(1.f, 0.f, 0.f, 0.f)),
                0.f, 1e-3f);
    EXPECT_TRUE(ShowcaseCamera().IsEnabled());
    // 26 comes from the model; the camera itself was authored with 60.
    EXPECT_FLOAT_EQ(ShowcaseCamera().m_FieldOfView, 26.f);
    EXPECT_EQ(Popup().m_DescText->m_Text, "About Chara_Size");
    EXPECT_TRUE(Popup().IsVisible());
    EXPECT_EQ(m_Closed, 0);
}

TEST_F(AirportUnlockPopupTest, ClosingRunsTheCallbackOnceAndRemovesTheModel)
{
    Open();
    Popup().OnClosed();
    EXPECT_EQ(m_Closed, 1);
    EXPECT_FALSE(Popup().IsVisible());
    EXPECT_FALSE(ShowcaseCamera().IsEnabled());
    // The model is only gone from the scene's search after a frame has run.
    Tick();
    EXPECT_EQ(Models(), 0);
    // A second tap on the button while the pop-up fades out.
    Popup().OnClosed();
    EXPECT_EQ(m_Closed, 1);
}

TEST_F(AirportUnlockPopupTest, OpeningAgainReplacesTheModel)
{
    Open();
    Open();
    Tick();
    EXPECT_EQ(Models(), 1);
    Popup().OnClosed();
    EXPECT_EQ(m_Closed, 1) << "only the last pop-up's call-back is kept";
}

TEST_F(AirportUnlockPopupTest, AKindWithoutAShowcaseStillOpensAPopupThatCloses)
{
    m_Manager->OpenUnlock(engine::Prefab(), [this] { ++m_Closed; });
    EXPECT_TRUE(Popup().IsVisible());
    EXPECT_EQ(Popup().m_DescText->m_Text, "");
    Popup().OnClosed();
    EXPECT_EQ(m_Closed, 1);
}

// The pivot turns about its own up axis, also when it is tilted in its model.
TEST_F(AirportUnlockPopupTest, TheModelTurnsAboutItsOwnVerticalAxis)
{
    Open();
    Unlockable& model = *m_Manager->m_Unlockable;
    engine::Entity& pivot = *model.m_PivotTr;
    // The tilt separates the pivot's own up axis from the world's; upright, a turn about either
    // would look the same.
    pivot.SetLocalEulerAngles(Vec3(30.f, 0.f, 0.f));
    const Vec3 up = pivot.GetUp();
    const Vec3 forward = pivot.GetForward();
    Tick(); // 90 degrees a second for a quarter second
    EXPECT_NEAR(glm::length(pivot.GetUp() - up), 0.f, 1e-4f) << "its own axis stays put";
    // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp.
    const float turned =
        glm::degrees(std::acos(glm::clamp(glm::dot(pivot.GetForward(), forward), -1.f, 1.f)));
    EXPECT_NEAR(turned, 22.5f, 1e-2f);
}

} // namespace
