// An upgrade button tells its three states apart by more than colour: a dear upgrade's price carries a
// padlock instead of the coin, a bought-out one reads MAX, and the name stays readable on each face.

#include "../ui/UITestFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/IncrementalButton.h"

#include <gtest/gtest.h>

namespace
{
using bagcheck_test::UITestFixture;

class IncrementalButtonStateTest : public UITestFixture
{
};

TEST_F(IncrementalButtonStateTest, ADearUpgradeShowsAPadlockAndABoughtOutOneReadsMax)
{
    engine::Entity* entity = Template("prefabs/economy/IncrementalButton").Instantiate(m_Scene);
    ASSERT_NE(entity, nullptr);
    IncrementalButton& button = *entity->GetComponent<IncrementalButton>();
    ASSERT_TRUE(button.m_PriceIcon && button.m_NameText && button.m_PriceText && button.m_Button);
    const struct
    {
        const char* m_Name;
        int m_Price;
        bool m_Buyable;
        bool m_Max;
        const char* m_Sprite;
        const char* m_PriceText;
    } cases[] = {
        {"affordable", 30, true, false, "ui/Coin", "30"},
        {"too dear", 60, false, false, "ui/Lock", "60"},
        {"affordable again", 60, true, false, "ui/Coin", "60"},
        {"bought out", 0, false, true, "ui/Coin", "MAX"},
    };
    for (const auto& entry : cases)
    {
        button.Refresh(entry.m_Price, entry.m_Buyable, entry.m_Max);
        const bool canTap = entry.m_Buyable && !entry.m_Max;
        EXPECT_EQ(button.m_Button->m_Interactable, canTap) << entry.m_Name;
        EXPECT_EQ(button.m_PriceIcon->m_Sprite, entry.m_Sprite) << entry.m_Name;
        EXPECT_EQ(button.m_PriceText->m_Text, entry.m_PriceText) << entry.m_Name;
        const engine::Color ink = canTap ? button.m_ActiveTextColor : button.m_InactiveTextColor;
        EXPECT_EQ(engine::Vec3(button.m_NameText->m_Color), engine::Vec3(ink)) << entry.m_Name;
    }
    // The two faces differ in lightness, not only in hue.
    EXPECT_GT(button.m_ActiveColor.g - button.m_InactiveColor.g, 0.3f);
}

} // namespace
