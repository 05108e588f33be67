/*
 * Builds rule tiles from their authored templates, fills them through their widget classes and
 * checks the texts, pictures and colours that result. The shared fixture creates a tile under a
 * fresh parent and can list its texts, while parameterised suites run the same checks over kinds,
 * colour names and numbers. Template names are put together from a kind and a place, StartDay or
 * InGame, so renaming a template or a kind breaks the lookup here. The last tests wire a named
 * value widget by hand and check how it switches between number and picture.
 */
#include "UITestFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIRule_Color.h"
#include "game/ui/UIRule_Destination.h"
#include "game/ui/UIRule_Drugs.h"
#include "game/ui/UIRule_Heat.h"
#include "game/ui/UIRule_Shape.h"
#include "game/ui/UIRule_Size.h"
#include "game/ui/UIRule_Weapon.h"
#include "game/ui/UIRule_Weight.h"
#include "game/ui/UI_Rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using bagcheck_test::UITestFixture;
using engine::Entity;

namespace
{

class RuleWidgetTest : public UITestFixture
{
protected:
    // Every call makes its own parent, so a test can build several widgets without one ending up
    // inside another. The scene keeps the widget, and the caller only borrows the reference.
    Entity& MakeWidget(const std::string& _Template)
    {
        Entity& parent = m_Scene.CreateEntity("List");
        Entity* widget = Template(_Template).Instantiate(m_Scene, &parent);
        EXPECT_NE(widget, nullptr);
        return *widget;
    }

    // Every text shown by the widget, in tree order.
    static std::vector<std::string> Texts(const Entity& _Widget)
    {
        std::vector<std::string> texts;
        for (const engine::Text* text : _Widget.GetComponentsInChildren<engine::Text>())
            texts.push_back(text->m_Text);
        return texts;
    }
};

// The kind serves twice: as the middle of the template's path and as the test's name.
struct TemplateCase
{
    std::string m_Kind;
    // A predicate rather than a type, so that cases about different widget classes fit in one
    // parameter list.
    std::function<bool(const Entity&)> m_HasItsClass;
};

// googletest prints a parameter with this operator. Without it a failure would show the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& _Out, const TemplateCase& _Case)
{
    return _Out << _Case.m_Kind;
}

// Turns a widget class, known when compiling, into a check that can be stored in a case and run
// later.
template <class T> std::function<bool(const Entity&)> Has()
{
    return [](const Entity& _Entity) { return _Entity.GetComponent<T>() != nullptr; };
}

class RuleTemplateTest : public RuleWidgetTest, public testing::WithParamInterface<TemplateCase>
{
};

// The luggage kinds fill their widget by its class: both templates of a kind must carry it.
TEST_P(RuleTemplateTest, BothTemplatesOfAKindCarryItsWidgetClass)
{
    for (const char* variant : {"StartDay", "InGame"})
    {
        // For the kind Color this gives prefabs/ui/rules/ColorStartDay, then
        // prefabs/ui/rules/ColorInGame.
        const Entity& widget = MakeWidget("prefabs/ui/rules/" + GetParam().m_Kind + variant);
        EXPECT_TRUE(GetParam().m_HasItsClass(widget)) << variant;
        EXPECT_NE(widget.GetComponent<engine::RectTransform>(), nullptr) << variant;
    }
}

// The last argument names each test after its kind. googletest accepts only letters, digits and
// underscores there, and no name twice, which a new kind must respect.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RuleTemplateTest,
    testing::Values(TemplateCase{"Color", Has<UIRule_Color>()},
                    TemplateCase{"Destination", Has<UIRule_Destination>()},
                    TemplateCase{"Drugs", Has<UIRule_Drugs>()}, TemplateCase{"Heat", Has<UIRule_Heat>()},
                    TemplateCase{"Shape", Has<UIRule_Shape>()}, TemplateCase{"Size", Has<UIRule_Size>()},
                    TemplateCase{"Weapon", Has<UIRule_Weapon>()},
                    TemplateCase{"Weight", Has<UIRule_Weight>()}),
    [](const testing::TestParamInfo<TemplateCase>& _Info) { return _Info.param.m_Kind; });

// The name is kept apart from the texts because "Dark Blue" and the empty string could not be used
// as test names.
struct ColorCase
{
    const char* m_Name;
    std::string m_Authored;
    std::string m_Shown;
};

std::ostream& operator<<(std::ostream& _Out, const ColorCase& _Case)
{
    return _Out << _Case.m_Name;
}

class ColorWidgetTest : public RuleWidgetTest, public testing::WithParamInterface<ColorCase>
{
};

TEST_P(ColorWidgetTest, ShowsTheNameInCapitalsInTheVariantsColour)
{
    // Both templates are tried because each has its own reference to the text, and either could
    // have been left unset.
    for (const char* variant : {"prefabs/ui/rules/ColorStartDay", "prefabs/ui/rules/ColorInGame"})
    {
        UIRule_Color& widget = *MakeWidget(variant).GetComponent<UIRule_Color>();
        widget.SetColor({0.9f, 0.1f, 0.2f, 1.f}, GetParam().m_Authored);
        ASSERT_TRUE(widget.m_ColorText) << variant;
        EXPECT_EQ(widget.m_ColorText->m_Text, GetParam().m_Shown);
        // The colour must arrive exactly as given. Only the name is transformed.
        EXPECT_EQ(widget.m_ColorText->m_Color, engine::Color(0.9f, 0.1f, 0.2f, 1.f));
    }
}

// The empty name is a valid input: it gives an empty text, not a placeholder.
INSTANTIATE_TEST_SUITE_P(Names, ColorWidgetTest,
                         testing::Values(ColorCase{"LowerCase", "red", "RED"},
                                         ColorCase{"MixedWithSpace", "Dark Blue", "DARK BLUE"},
                                         ColorCase{"AlreadyCapitals", "GREEN", "GREEN"},
                                         ColorCase{"Empty", "", ""}),
                         [](const testing::TestParamInfo<ColorCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

TEST_F(RuleWidgetTest, ADestinationIsShownInCapitals)
{
    UIRule_Destination& widget =
        *MakeWidget("prefabs/ui/rules/DestinationInGame").GetComponent<UIRule_Destination>();
    // A name of two words keeps its space while the letters change.
    widget.SetDestination("New York");
    ASSERT_TRUE(widget.m_DestinationText);
    EXPECT_EQ(widget.m_DestinationText->m_Text, "NEW YORK");
}

struct NumberCase
{
    int m_Value;
    std::string m_Shown;
};

class NumberWidgetTest : public RuleWidgetTest, public testing::WithParamInterface<NumberCase>
{
};

// Plain decimal, no grouping.
TEST_P(NumberWidgetTest, SizesAndWeightsShowTheirDigits)
{
    // Size is taken from the start of day tile and weight from the in-game one, so this test
    // covers one template of each, not both.
    UIRule_Size& size = *MakeWidget("prefabs/ui/rules/SizeStartDay").GetComponent<UIRule_Size>();
    size.SetSize(GetParam().m_Value);
    ASSERT_TRUE(size.m_SizeText);
    EXPECT_EQ(size.m_SizeText->m_Text, GetParam().m_Shown);
    UIRule_Weight& weight = *MakeWidget("prefabs/ui/rules/WeightInGame").GetComponent<UIRule_Weight>();
    weight.SetWeight(GetParam().m_Value);
    ASSERT_TRUE(weight.m_WeightText);
    EXPECT_EQ(weight.m_WeightText->m_Text, GetParam().m_Shown);
}

// Zero must show as a digit rather than as nothing, the minus sign must stay, and 1234567 would
// reveal a thousands separator. No name function is given, so googletest numbers these tests, as
// "-5" could not be a name.
INSTANTIATE_TEST_SUITE_P(Numbers, NumberWidgetTest,
                         testing::Values(NumberCase{12, "12"}, NumberCase{0, "0"}, NumberCase{-5, "-5"},
                                         NumberCase{1234567, "1234567"}));

TEST_F(RuleWidgetTest, AShapeWidgetWithoutATextShowsOnlyThePicture)
{
    // The authored tiles all name the shape; a template without the name is told by a widget whose
    // text reference is left empty.
    Entity& entity = MakeWidget("prefabs/ui/rules/ShapeInGame");
    UIRule_Shape& widget = *entity.GetComponent<UIRule_Shape>();
    // Cleared before Init, which must then cope with an empty reference. The text entity itself
    // stays in the tile.
    widget.m_ShapeText = {};
    // Taken before Init, so the comparison at the end shows that the name was not written into any
    // of the tile's texts.
    const auto before = Texts(entity);
    widget.Init("picto/Star", "star");
    ASSERT_TRUE(widget.m_PictoImage);
    EXPECT_EQ(widget.m_PictoImage->m_Sprite, "picto/Star");
    EXPECT_EQ(Texts(entity), before);
}

// Every tile says what its rule does, not only what it is about: a forbidden kind carries NO, the one
// allowed destination ONLY, a largest number MAX.
TEST_F(RuleWidgetTest, EveryRuleTileSaysWhetherItForbidsAllowsOnlyOrCaps)
{
    // The word expected on both tiles of a kind. A new kind needs its row here to be checked.
    const struct
    {
        const char* m_Kind;
        const char* m_Sense;
    } cases[] = {{"Color", "NO"},  {"Shape", "NO"}, {"Drugs", "NO"},   {"Heat", "NO"},
                 {"Weapon", "NO"}, {"Size", "MAX"}, {"Weight", "MAX"}, {"Destination", "ONLY"}};
    for (const auto& entry : cases)
        for (const char* place : {"InGame", "StartDay"})
        {
            const std::string name = std::string("prefabs/ui/rules/") + entry.m_Kind + place;
            const std::vector<std::string> texts = Texts(MakeWidget(name));
            // Whole texts are compared, so the word must stand in a text of its own: one reading
            // "NO RED" would not count as "NO". Exactly one is required, so a doubled word fails
            // too.
            EXPECT_EQ(std::count(texts.begin(), texts.end(), entry.m_Sense), 1) << name;
            for (const char* other : {"NO", "MAX", "ONLY"})
            {
                // Compared as a std::string, because two char pointers would be compared by
                // address and not by their letters.
                if (std::string(other) != entry.m_Sense)
                {
                    EXPECT_EQ(std::count(texts.begin(), texts.end(), other), 0) << name << ": " << other;
                }
            }
        }
}

TEST_F(RuleWidgetTest, AShapeWidgetWithATextShowsThePictureAndTheNameInCapitals)
{
    UIRule_Shape& widget = *MakeWidget("prefabs/ui/rules/ShapeStartDay").GetComponent<UIRule_Shape>();
    widget.Init("picto/Star", "star");
    // Both references are asserted first, as the checks below read through them.
    ASSERT_TRUE(widget.m_PictoImage && widget.m_ShapeText);
    EXPECT_EQ(widget.m_PictoImage->m_Sprite, "picto/Star");
    EXPECT_EQ(widget.m_ShapeText->m_Text, "STAR");
}

// A named value widget built in code: a name, a number and a picture.
class NamedValueTest : public RuleWidgetTest
{
protected:
    // The three references, which a template would normally bring, are set by hand here. The parts
    // are children of the widget's entity and belong to the scene.
    NamedValueTest()
    {
        Entity& root = m_Scene.CreateEntity("Rules");
        m_Widget = &root.AddComponent<UI_Rules>();
        m_Widget->m_RulesText = &m_Scene.CreateEntity("Name", &root).AddComponent<engine::Text>();
        m_Widget->m_RulesNb = &m_Scene.CreateEntity("Number", &root).AddComponent<engine::Text>();
        m_Widget->m_RulesPicto = &m_Scene.CreateEntity("Picto", &root).AddComponent<engine::Image>();
    }

    UI_Rules* m_Widget = nullptr;
};

TEST_F(NamedValueTest, WithoutAPictureTheValueIsTextAndThePictureIsOff)
{
    // The empty picture name is what selects the number. The picture's entity is switched off, not
    // just left without a sprite.
    m_Widget->Init("Lines", "3", "");
    EXPECT_EQ(m_Widget->m_RulesText->m_Text, "Lines");
    EXPECT_EQ(m_Widget->m_RulesNb->m_Text, "3");
    EXPECT_TRUE(m_Widget->m_RulesNb->GetEntity().IsActiveSelf());
    EXPECT_FALSE(m_Widget->m_RulesPicto->GetEntity().IsActiveSelf());
}

TEST_F(NamedValueTest, WithAPictureTheNumberIsOffAndThePictureShows)
{
    // A number is passed here as well, to show that the picture wins when both are given.
    m_Widget->Init("Weapon", "3", "picto/Weapon");
    EXPECT_EQ(m_Widget->m_RulesText->m_Text, "Weapon");
    // Each part's own active flag is read, so the state of its parents does not affect the result.
    EXPECT_FALSE(m_Widget->m_RulesNb->GetEntity().IsActiveSelf());
    EXPECT_TRUE(m_Widget->m_RulesPicto->GetEntity().IsActiveSelf());
    EXPECT_EQ(m_Widget->m_RulesPicto->m_Sprite, "picto/Weapon");
}

} // namespace
