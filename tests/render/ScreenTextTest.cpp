// Every text of every screen as a 390 × 844 phone shows it: tall enough to read (capital letters at
// least 10 pixels), in colours that stand out from what lies behind (at least 4.5 : 1), and inside the
// panel it is written on. The screens are the game scene's own, each shown alone, with the rule tiles
// filled with every value the content can give them.

#include "../game/core/GameSceneRig.h"
#include "TextContrast.h"

#include "engine/content/ContentError.h"
#include "engine/core/Entity.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/economy/UpgradeView.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/RuleMap.h"
#include "game/ui/DayCompleteView.h"
#include "game/ui/EarningPop.h"
#include "game/ui/MistakeView.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/StartDayView.h"
#include "game/ui/TopView.h"
#include "render/Font.h"
#include "render/TextLayout.h"
#include "render/UIDrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using engine::Color;
using engine::Rect;
using engine::Vec2;
using render::UIDrawItem;

const Vec2 c_Phone{390.f, 844.f};
constexpr float c_MinCapHeight = 10.f;
constexpr float c_MinContrast = 4.5f;
// How close a text may come to the edge of the panel it is written on.
constexpr float c_EdgeMargin = 2.f;
constexpr float c_Frame = 1.f / 60.f;

float Contrast(engine::Vec3 _A, engine::Vec3 _B)
{
    return bagcheck_test::ContrastRatio(bagcheck_test::RelativeLuminance(_A.r, _A.g, _A.b),
                                        bagcheck_test::RelativeLuminance(_B.r, _B.g, _B.b));
}

engine::Vec3 Over(Color _Top, engine::Vec3 _Below)
{
    return engine::Vec3(_Top) * _Top.a + _Below * (1.f - _Top.a);
}

bool Contains(const Rect& _Box, Vec2 _Point)
{
    return _Point.x >= _Box.m_Min.x && _Point.x <= _Box.m_Max.x && _Point.y >= _Box.m_Min.y &&
           _Point.y <= _Box.m_Max.y;
}

class ScreenTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(
            m_Font.Load(BAGCHECK_CONTENT_DIR "/fonts/DejaVuSans-Bold.ttf", 64.f, m_Atlas, 0, 640, error))
            << error;
        m_CapRatio = m_Font.GetCapHeightRatio();
        ASSERT_GT(m_CapRatio, 0.f);
        // Every kind of check unlocked and its tutorial played, so that a day draws from all of them.
        for (const char* key : {"Chara_Color", "Chara_Dest", "Chara_Drugs", "Chara_Heat", "Chara_Shape",
                                "Chara_Size", "Chara_Weapon", "Chara_Weight"})
        {
            m_Rig.Store().SetInt(key, 1);
            m_Rig.Store().SetInt(std::string("Tuto_") + key, 1);
        }
        m_Rig.Store().SetInt("Tuto_0", 1);
        m_Rig.Store().SetInt("Level", 9);
        m_Rig.Scene().GetInput().SetScreenSize(c_Phone);
        ASSERT_TRUE(m_Rig.LoadGameNow());
        m_Rig.Tick(c_Frame, 3);
        m_UI = FindUI();
        ASSERT_NE(m_UI, nullptr);
    }

    engine::Entity* FindUI() const
    {
        const StartDayView* start = StartDayView::Instance();
        return start ? start->GetEntity().GetParent() : nullptr;
    }

    // Shows the screen on _Screen alone, every group inside it at full opacity and taking presses (a
    // button that cannot be used now, such as an upgrade too dear, is still greyed).
    void ShowAlone(const engine::Entity& _Screen)
    {
        for (std::size_t i = 0; i < m_UI->GetChildCount(); ++i)
        {
            engine::Entity& child = *m_UI->GetChild(i);
            for (engine::UIGroup* group : child.GetComponentsInChildren<engine::UIGroup>())
            {
                group->m_Alpha = &child == &_Screen ? 1.f : 0.f;
                group->m_Interactable = &child == &_Screen;
            }
        }
    }

    // Checks every text of what is drawn now, and counts them; _Where names the screen in the messages.
    int CheckTexts(const std::string& _Where)
    {
        int texts = 0;
        for (const render::UILayer& layer : render::UIDrawList::Build(m_Rig.Scene()))
        {
            if (layer.m_InWorld)
                continue;
            for (std::size_t i = 0; i < layer.m_Items.size(); ++i)
                if (layer.m_Items[i].m_Kind == UIDrawItem::Kind::TEXT)
                {
                    CheckText(layer, i, _Where);
                    ++texts;
                }
        }
        return texts;
    }

    void CheckText(const render::UILayer& _Layer, std::size_t _Index, const std::string& _Where)
    {
        const UIDrawItem& text = _Layer.m_Items[_Index];
        const std::string what = _Where + ": \"" + text.m_Text + "\"";
        const render::TextLayout::Result layout =
            render::TextLayout::Layout(m_Font, text.m_Text, text.m_FontSize, text.m_Box, text.m_Alignment);
        EXPECT_GE(layout.m_FontSize * m_CapRatio, c_MinCapHeight)
            << what << " has capitals " << layout.m_FontSize * m_CapRatio << " pixels high";

        Rect drawn{Vec2(1e9f), Vec2(-1e9f)};
        for (const render::TextLayout::Quad& quad : layout.m_Quads)
        {
            drawn.m_Min = glm::min(drawn.m_Min, quad.m_Box.m_Min);
            drawn.m_Max = glm::max(drawn.m_Max, quad.m_Box.m_Max);
        }
        const Vec2 centre = text.m_Box.GetCenter();
        // What lies behind the text: the panels under its centre, in drawing order, over a scene that
        // may be light or dark where they do not cover it all.
        engine::Vec3 onDark(0.f), onLight(1.f);
        const UIDrawItem* backing = nullptr;
        for (std::size_t j = 0; j < _Index; ++j)
        {
            const UIDrawItem& item = _Layer.m_Items[j];
            if (item.m_Kind != UIDrawItem::Kind::PANEL || item.m_Gradient || !Contains(item.m_Box, centre))
                continue;
            onDark = Over(item.m_Color, onDark);
            onLight = Over(item.m_Color, onLight);
            backing = &item;
        }
        const float contrast = std::min(Contrast(Over(text.m_Color, onDark), onDark),
                                        Contrast(Over(text.m_Color, onLight), onLight));
        EXPECT_GE(contrast, c_MinContrast) << what << " stands out " << contrast << " : 1";
        if (backing && !layout.m_Quads.empty())
        {
            const Rect inner{backing->m_Box.m_Min + Vec2(c_EdgeMargin),
                             backing->m_Box.m_Max - Vec2(c_EdgeMargin)};
            EXPECT_TRUE(Contains(inner, drawn.m_Min) && Contains(inner, drawn.m_Max))
                << what << " runs to the edge of its panel: drawn " << Describe(drawn) << ", panel "
                << Describe(backing->m_Box);
        }
    }

    static engine::TypeRegistry MakeTypes()
    {
        engine::TypeRegistry types;
        RegisterGameTypes(types);
        return types;
    }

    static std::string Describe(const Rect& _Box)
    {
        std::ostringstream out;
        out << "(" << _Box.m_Min.x << ", " << _Box.m_Min.y << ")-(" << _Box.m_Max.x << ", " << _Box.m_Max.y
            << ")";
        return out.str();
    }

    // A working copy of the kind authored at _Asset, with the value _Value.
    std::shared_ptr<LuggageChara> Kind(const std::string& _Asset, int _Value)
    {
        engine::ContentError error;
        const engine::AssetRef<LuggageChara> authored = m_Kinds.LoadAsset<LuggageChara>(_Asset, error);
        EXPECT_TRUE(authored) << _Asset;
        if (!authored)
            return nullptr;
        std::shared_ptr<LuggageChara> copy = authored->Clone();
        copy->SetValue(_Value);
        return copy;
    }

    void DestroyChildren(engine::Entity& _Parent)
    {
        while (_Parent.GetChildCount() > 0)
            m_Rig.Scene().DestroyImmediate(*_Parent.GetChild(0));
    }

    bagcheck_test::GameSceneRig m_Rig;
    // The authored kinds, read apart from the scene's.
    engine::TypeRegistry m_KindTypes = MakeTypes();
    engine::ContentLibrary m_Kinds{BAGCHECK_CONTENT_DIR, m_KindTypes};
    render::Bitmap m_Atlas{1024, 1024, 1};
    render::Font m_Font;
    float m_CapRatio = 0.f;
    engine::Entity* m_UI = nullptr;
};

// Each kind with the values whose words are longest or that differ in colour.
struct KindValues
{
    const char* m_Asset;
    std::vector<int> m_Values;
};

const std::vector<KindValues> c_Kinds = {
    {"data/chara/Color", {0, 1, 2, 3, 4}},
    {"data/chara/Destination", {0, 1, 2, 3, 4}},
    {"data/chara/Shape", {0, 1, 2}},
    {"data/chara/Size", {99}},
    {"data/chara/Weight", {99}},
    {"data/chara/Drugs", {1}},
    {"data/chara/Heat", {1}},
    {"data/chara/Weapon", {1}},
};

TEST_F(ScreenTextTest, EveryScreenAsTheDayShowsIt)
{
    // At the end of a day, so that the upgrade buttons show their prices and gains.
    FSMManager* fsm = FSMManager::Instance();
    ASSERT_NE(fsm, nullptr);
    fsm->ChangePhase(GamePhase::GAME);
    m_Rig.Tick(c_Frame, 2);
    fsm->ChangePhase(GamePhase::UPGRADE);
    // The line-upgrade panel, as the avatar opens it in the desk set's upgrade area.
    UpgradeView* upgrade = UpgradeView::Instance();
    ASSERT_NE(upgrade, nullptr);
    upgrade->ChangeUpgradeLinePanelVisibleState(true);
    m_Rig.Tick(c_Frame, 30);
    if (TopView* top = TopView::Instance())
        top->SetGold(999999);
    if (EarningPop* pop = m_Rig.Scene().FindObjectOfType<EarningPop>())
        pop->m_Text->m_Text = "+9999";
    if (DayCompleteView* day = DayCompleteView::Instance())
    {
        day->m_ScoreText->m_Text = DayCompleteView::ScoreLine(99, 99);
        day->m_GoldText->m_Text = DayCompleteView::GoldLine(9999);
        // The longest of its lines.
        day->m_NextStepText->m_Text = DayCompleteView::NextStepLine(true, true);
    }
    // The tutorial's hand, the edge arrow and the cover between airports have nothing to read.
    std::vector<std::string> silent;
    for (std::size_t i = 0; i < m_UI->GetChildCount(); ++i)
    {
        engine::Entity& screen = *m_UI->GetChild(i);
        if (!screen.GetComponent<engine::UIGroup>())
            continue;
        ShowAlone(screen);
        if (CheckTexts(screen.GetName()) == 0)
            silent.push_back(screen.GetName());
    }
    EXPECT_EQ(silent, (std::vector<std::string>{"Tuto", "EdgeArrow", "Transition"}));
}

TEST_F(ScreenTextTest, EveryRuleTileWithEveryValue)
{
    StartDayView* start = StartDayView::Instance();
    ProgressionView* bar = ProgressionView::Instance();
    ASSERT_TRUE(start && bar && start->m_RulesParent && bar->m_RulesParent);
    for (const KindValues& kind : c_Kinds)
        for (const int value : kind.m_Values)
        {
            const std::shared_ptr<LuggageChara> rule = Kind(kind.m_Asset, value);
            ASSERT_TRUE(rule);
            const std::string where = std::string(kind.m_Asset) + " = " + std::to_string(value);
            // Three of a kind fill the bar and the card as a three-rule day does.
            for (engine::Entity* parent : {start->m_RulesParent.Get(), bar->m_RulesParent.Get()})
            {
                DestroyChildren(*parent);
                for (int copy = 0; copy < 3; ++copy)
                    parent == start->m_RulesParent.Get() ? rule->CreateUIRule_StartDay(*parent)
                                                         : rule->CreateUIRule_InGame(*parent);
            }
            ShowAlone(start->GetEntity());
            EXPECT_GT(CheckTexts("start of day, " + where), 3);
            ShowAlone(bar->GetEntity());
            EXPECT_GT(CheckTexts("rule bar, " + where), 3);
        }
}

TEST_F(ScreenTextTest, TheMistakeCardWithThreeBrokenRules)
{
    MistakeView* mistake = MistakeView::Instance();
    ASSERT_NE(mistake, nullptr);
    // The longest words each kind can have, each broken by the piece.
    RuleMap rules;
    RuleMap luggage;
    const struct
    {
        const char* m_Asset;
        int m_Rule;
        int m_Piece;
    } broken[] = {
        {"data/chara/Shape", 1, 1}, {"data/chara/Destination", 2, 0}, {"data/chara/Weight", 10, 99}};
    for (const auto& entry : broken)
    {
        const std::shared_ptr<LuggageChara> rule = Kind(entry.m_Asset, entry.m_Rule);
        ASSERT_TRUE(rule);
        rules.Add(rule->m_SaveKey, rule);
        luggage.Add(rule->m_SaveKey, Kind(entry.m_Asset, entry.m_Piece));
    }
    mistake->GenerateRulesUI(rules, luggage);
    ASSERT_TRUE(mistake->m_ReasonText);
    EXPECT_EQ(mistake->m_ReasonText->m_Text, "This bag breaks the rules NO BACKPACK, ONLY NEW YORK and MAX "
                                             "WEIGHT 10: it should have been refused.");
    ShowAlone(mistake->GetEntity());
    EXPECT_GT(CheckTexts("mistake card"), 6);
}

} // namespace
