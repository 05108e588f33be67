// Colour names: the menu's switch shows the remembered preference, a tap turns it over and keeps it
// in the device's settings, and while it is on every piece of the day carries its colour's name.

#include "../core/GameSceneRig.h"

#include "engine/audio/MemorySettings.h"
#include "engine/core/Entity.h"
#include "engine/ui/Text.h"
#include "game/core/FSMManager.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageColor.h"
#include "game/ui/ColorBlindButton.h"
#include "game/ui/ColorNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr float c_Frame = 1.f / 60.f;

class ColorBlindButtonTest : public testing::Test
{
protected:
    // Only the stored progress is seeded here. The scene waits for Load, so that a test can first
    // fill the settings and build its ColorNames.
    void SetUp() override
    {
        // An ordinary day with coloured pieces: the opening tutorials played.
        for (const char* key : {"Tuto_0", "Tuto_Chara_Shape", "Tuto_Chara_Color"})
            m_Rig.Store().SetInt(key, 1);
        m_Rig.Store().SetInt("Level", 3);
        m_Rig.Store().SetInt("NbRankInLine_0", 3);
    }

    // Called by a test once its ColorNames exists. The two ticks let the scene run before the
    // button is looked up, and the tests below rely on m_Button being set.
    void Load()
    {
        ASSERT_TRUE(m_Rig.LoadGameNow());
        m_Rig.Tick(c_Frame, 2);
        m_Button = m_Rig.Scene().FindObjectOfType<ColorBlindButton>();
        ASSERT_NE(m_Button, nullptr);
    }

    // Each piece's colour name and the text of its tag ("" without one).
    std::vector<std::pair<std::string, std::string>> Tags() const
    {
        // A piece without a colour keeps an empty name and one without a tag an empty text, so
        // both still count in the result.
        std::vector<std::pair<std::string, std::string>> tags;
        m_Rig.Scene().ForEachEntity(
            [&tags](engine::Entity& _Entity)
            {
                const Luggage* luggage = _Entity.GetComponent<Luggage>();
                if (!luggage)
                    return;
                std::string name;
                // The characteristics are held through their base type, so the cast picks out the
                // colour among them.
                for (const auto& entry : luggage->GetChara())
                    if (const auto* color = dynamic_cast<const LuggageColor*>(entry.second.get()))
                        name = color->GetStringValue();
                const engine::Entity* tag = _Entity.FindChild("ColorTag");
                const engine::Text* text = tag ? tag->GetComponentInChildren<engine::Text>(true) : nullptr;
                tags.emplace_back(name, text ? text->m_Text : "");
            });
        return tags;
    }

    // Mutable because the const Tags walks the scene with a callback that takes a non-const
    // entity.
    mutable bagcheck_test::GameSceneRig m_Rig;
    // Held by the fixture, so it outlives the ColorNames that each test body builds on its
    // address.
    engine::MemorySettings m_Settings;
    ColorBlindButton* m_Button = nullptr;
};

TEST_F(ColorBlindButtonTest, ATapTurnsTheNamesOnAndTheSettingIsKeptApartFromTheProgress)
{
    ColorNames names(&m_Settings);
    Load();
    EXPECT_FALSE(m_Button->IsOn());
    EXPECT_EQ(m_Button->m_Label->m_Text, "COLOUR NAMES OFF");
    m_Button->OnColorBlindButton();
    EXPECT_TRUE(m_Button->IsOn());
    EXPECT_EQ(m_Button->m_Label->m_Text, "COLOUR NAMES ON");
    // The fallback is the opposite of the expected value, here and after the second tap, so a key
    // that was never written fails the check.
    EXPECT_EQ(m_Settings.GetInt(ColorNames::c_Setting, 0), 1);
    EXPECT_FALSE(m_Rig.Store().HasKey(ColorNames::c_Setting));
    m_Button->OnColorBlindButton();
    EXPECT_EQ(m_Settings.GetInt(ColorNames::c_Setting, 1), 0);
}

TEST_F(ColorBlindButtonTest, WhileOnEveryPieceOfTheDayCarriesItsColoursName)
{
    // Written before ColorNames is built, as a preference left by an earlier run would be.
    m_Settings.SetInt(ColorNames::c_Setting, 1);
    ColorNames names(&m_Settings);
    Load();
    EXPECT_EQ(m_Button->m_Label->m_Text, "COLOUR NAMES ON");
    FSMManager::Instance()->ChangePhase(GamePhase::GAME);
    const auto tags = Tags();
    // Keeps the loop below from passing on a day without pieces.
    ASSERT_GE(tags.size(), 2u);
    for (const auto& [name, tag] : tags)
    {
        ASSERT_FALSE(name.empty());
        // The expected text is worked out from the piece's own colour, so "Red" must read "RED".
        // The cast to unsigned char is needed because toupper is undefined for negative values.
        std::string upper = name;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(tag, upper);
    }
    // A second start of play adds no second tag.
    m_Button->TagLuggage();
    // The children are counted one by one, since FindChild hands back a single child and would not
    // reveal a duplicate.
    m_Rig.Scene().ForEachEntity(
        [](engine::Entity& _Entity)
        {
            if (!_Entity.GetComponent<Luggage>())
                return;
            int count = 0;
            for (std::size_t i = 0; i < _Entity.GetChildCount(); ++i)
                count += _Entity.GetChild(i)->GetName() == "ColorTag" ? 1 : 0;
            EXPECT_EQ(count, 1);
        });
}

TEST_F(ColorBlindButtonTest, OffThePiecesCarryNoTag)
{
    // The settings are still empty here, so this also covers the state before any choice was made.
    ColorNames names(&m_Settings);
    Load();
    FSMManager::Instance()->ChangePhase(GamePhase::GAME);
    for (const auto& entry : Tags())
        EXPECT_EQ(entry.second, "");
}

} // namespace
