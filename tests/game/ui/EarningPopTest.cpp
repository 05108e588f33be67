// The "+N" by the gold counter: it shows what the balance gained, adds what lands while it shows, fades
// within its half second, and shows nothing for spending.

#include "game/ui/EarningPop.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "game/economy/GoldManager.h"

#include <gtest/gtest.h>

namespace
{
constexpr float c_Frame = 0.05f;

class EarningPopTest : public testing::Test
{
protected:
    EarningPopTest()
    {
        m_Gold = &m_Scene.CreateEntity("Gold").AddComponent<GoldManager>();
        engine::Entity& pop = m_Scene.CreateEntity("Earning");
        m_Rect = &pop.AddComponent<engine::RectTransform>();
        m_Rect->m_AnchoredPosition = engine::Vec2(0.f, -200.f);
        m_Group = &pop.AddComponent<engine::UIGroup>();
        m_Text = &m_Scene.CreateEntity("Value", &pop).AddComponent<engine::Text>();
        m_Pop = &pop.AddComponent<EarningPop>();
        m_Pop->m_Rect = m_Rect;
        m_Pop->m_Group = m_Group;
        m_Pop->m_Text = m_Text;
        m_Gold->ChangeGoldAmount(40);
        Frames(1);
    }

    void Frames(int _Count)
    {
        for (int i = 0; i < _Count; ++i)
            m_Scene.Tick(c_Frame);
    }

    engine::Scene m_Scene;
    GoldManager* m_Gold = nullptr;
    engine::RectTransform* m_Rect = nullptr;
    engine::UIGroup* m_Group = nullptr;
    engine::Text* m_Text = nullptr;
    EarningPop* m_Pop = nullptr;
};

TEST_F(EarningPopTest, TheGoldBroughtIntoTheDayShowsNothing)
{
    EXPECT_EQ(m_Group->m_Alpha, 0.f);
    EXPECT_EQ(m_Text->m_Text, "");
}

TEST_F(EarningPopTest, AGainRisesFadesAndAddsWhatLandsMeanwhile)
{
    m_Gold->ChangeGoldAmount(10);
    Frames(1);
    EXPECT_EQ(m_Text->m_Text, "+10");
    EXPECT_EQ(m_Group->m_Alpha, 1.f);
    const float first = m_Rect->m_AnchoredPosition.y;
    EXPECT_GT(first, -200.f);
    m_Gold->ChangeGoldAmount(5);
    Frames(2);
    EXPECT_EQ(m_Text->m_Text, "+15");
    // Half a second after the last coin it is gone, back where it rises from.
    Frames(10);
    EXPECT_EQ(m_Group->m_Alpha, 0.f);
    m_Gold->ChangeGoldAmount(3);
    Frames(1);
    EXPECT_EQ(m_Text->m_Text, "+3") << "a new gain starts from nothing";
    EXPECT_NEAR(m_Rect->m_AnchoredPosition.y, first, 1e-3f);
}

TEST_F(EarningPopTest, SpendingShowsNothing)
{
    m_Gold->ChangeGoldAmount(-30);
    Frames(3);
    EXPECT_EQ(m_Group->m_Alpha, 0.f);
    EXPECT_EQ(m_Text->m_Text, "");
}

TEST(EarningPopCurves, RiseEasesOutAndTheFadeEndsWithTheRise)
{
    EXPECT_EQ(EarningPop::RiseAt(0.f, 0.5f, 70.f), 0.f);
    EXPECT_FLOAT_EQ(EarningPop::RiseAt(0.5f, 0.5f, 70.f), 70.f);
    // More than half the way in the first half of the time.
    EXPECT_GT(EarningPop::RiseAt(0.25f, 0.5f, 70.f), 35.f);
    EXPECT_EQ(EarningPop::AlphaAt(0.1f, 0.5f), 1.f);
    EXPECT_FLOAT_EQ(EarningPop::AlphaAt(0.5f, 0.5f), 0.f);
    EXPECT_FLOAT_EQ(EarningPop::AlphaAt(0.4f, 0.5f), 0.5f);
}

} // namespace
