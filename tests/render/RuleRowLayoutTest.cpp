// The start-of-day card's rule rows: the badge saying what the rule does and the rule's longest value,
// laid out with the game's font, keep a clear gap between them.

#include "render/TextLayout.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <string>

namespace
{
using engine::Alignment;
using engine::Rect;
using engine::Vec2;
using render::TextLayout;

// Pairs one rule-row prefab with one text for its value; the test below runs once for each pair.
struct RowCase
{
    // File name without folder or extension: the test builds
    // ".../prefabs/ui/rules/ShapeStartDay.json" from it, and RowName reuses it in the test's name.
    const char* m_Prefab;
    // The widest text the row's value shows.
    const char* m_LongestValue;
};

const RowCase c_Rows[] = {
    {"ShapeStartDay", "BACKPACK"},
    {"ShapeStartDay", "SUITCASE"},
    {"ColorStartDay", "PURPLE"},
    {"ColorStartDay", "YELLOW"},
    {"SizeStartDay", "90"},
    {"WeightStartDay", "30"},
    {"DestinationStartDay", "NEW YORK"},
    {"DestinationStartDay", "SYDNEY"},
    {"HeatStartDay", "HIDDEN PERSON"},
    {"DrugsStartDay", "DRUGS"},
    {"WeaponStartDay", "WEAPON"},
};

// Readable apart at the card's size: about 10 pixels on a 540-pixel-wide window.
constexpr float c_MinGap = 20.f;

// Turns a child of the row's JSON into a box (ChildBox), then into the extent its text is drawn in
// (Drawn). Everything is in the row's own units, so the two children can be compared directly.
class RuleRowLayoutTest : public ::testing::TestWithParam<RowCase>
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so no layout is tried
        // with a font that failed to load.
        std::string error;
        ASSERT_TRUE(
            m_Font.Load(BAGCHECK_CONTENT_DIR "/fonts/DejaVuSans-Bold.ttf", 64.f, m_Atlas, 0, 640, error))
            << error;
    }

    // A child's box in the row's coordinates (origin at the row's lower left), anchored on one point.
    static Rect ChildBox(const nlohmann::json& _Rect, Vec2 _RowSize)
    {
        // Only m_AnchorMin is read, so the result holds only for a child whose two anchors
        // coincide.
        const Vec2 anchor(_Rect["m_AnchorMin"][0].get<float>(), _Rect["m_AnchorMin"][1].get<float>());
        const Vec2 pivot(_Rect["m_Pivot"][0].get<float>(), _Rect["m_Pivot"][1].get<float>());
        const Vec2 position(_Rect["m_AnchoredPosition"][0].get<float>(),
                            _Rect["m_AnchoredPosition"][1].get<float>());
        const Vec2 size(_Rect["m_SizeDelta"][0].get<float>(), _Rect["m_SizeDelta"][1].get<float>());
        // For a row of 800 × 100, anchor and pivot (1, 0.5), position (-20, 0) and size (300, 80),
        // min is (800 - 20 - 300, 50 + 0 - 40) = (480, 10) and the box ends at (780, 90).
        const Vec2 min = anchor * _RowSize + position - pivot * size;
        return Rect{min, min + size};
    }

    // The drawn extent of _Text in the text child _Child of the row.
    Rect Drawn(const nlohmann::json& _Child, Vec2 _RowSize, const std::string& _Text) const
    {
        const nlohmann::json* rect = nullptr;
        const nlohmann::json* text = nullptr;
        for (const nlohmann::json& component : _Child["components"])
        {
            if (component["type"] == "RectTransform")
                rect = &component;
            if (component["type"] == "Text")
                text = &component;
        }
        // The zero-width box makes the caller's "draws nothing" assertion fail, so a child lacking
        // either component is reported there.
        if (!rect || !text)
            return Rect{Vec2(0.f), Vec2(0.f)};
        const TextLayout::Result layout =
            TextLayout::Layout(m_Font, _Text, (*text)["m_FontSize"].get<float>(), ChildBox(*rect, _RowSize),
                               static_cast<Alignment>((*text)["m_Alignment"].get<int>()));
        // Starts inside out so that the first quad replaces both corners. With no quads the
        // minimum stays above the maximum, which the caller's assertions also catch.
        Rect bounds{Vec2(1e9f), Vec2(-1e9f)};
        for (const TextLayout::Quad& quad : layout.m_Quads)
        {
            bounds.m_Min = glm::min(bounds.m_Min, quad.m_Box.m_Min);
            bounds.m_Max = glm::max(bounds.m_Max, quad.m_Box.m_Max);
        }
        return bounds;
    }

    render::Bitmap m_Atlas{1024, 1024, 1};
    render::Font m_Font;
};

TEST_P(RuleRowLayoutTest, TheLabelAndTheLongestValueDoNotTouch)
{
    const RowCase row = GetParam();
    std::ifstream file(std::string(BAGCHECK_CONTENT_DIR "/prefabs/ui/rules/") + row.m_Prefab + ".json");
    ASSERT_TRUE(file.good()) << row.m_Prefab;
    const nlohmann::json prefab = nlohmann::json::parse(file);
    const nlohmann::json& root = prefab["entities"][0];
    Vec2 size(0.f);
    for (const nlohmann::json& component : root["components"])
        if (component["type"] == "RectTransform")
            size = Vec2(component["m_SizeDelta"][0].get<float>(), component["m_SizeDelta"][1].get<float>());
    ASSERT_GT(size.x, 0.f);
    // The label is the badge saying what the rule does: its text fills the badge's pill.
    const nlohmann::json* badge = nullptr;
    const nlohmann::json* value = nullptr;
    for (const nlohmann::json& child : root["children"])
    {
        if (child.value("id", "") == "sense")
            badge = &child;
        if (child.value("id", "") == "value")
            value = &child;
    }
    ASSERT_TRUE(badge && value) << row.m_Prefab;
    nlohmann::json label = {{"components", nlohmann::json::array()}};
    for (const nlohmann::json& component : (*badge)["components"])
        if (component["type"] == "RectTransform")
            label["components"].push_back(component);
    for (const nlohmann::json& component : (*badge)["children"][0]["components"])
        if (component["type"] == "Text")
            label["components"].push_back(component);
    std::string labelText;
    for (const nlohmann::json& component : label["components"])
        if (component["type"] == "Text")
            labelText = component["m_Text"].get<std::string>();
    const Rect drawnLabel = Drawn(label, size, labelText);
    const Rect drawnValue = Drawn(*value, size, row.m_LongestValue);
    ASSERT_LT(drawnLabel.m_Min.x, drawnLabel.m_Max.x) << "the label draws nothing";
    ASSERT_LT(drawnValue.m_Min.x, drawnValue.m_Max.x) << "the value draws nothing";
    EXPECT_GE(drawnValue.m_Min.x - drawnLabel.m_Max.x, c_MinGap)
        << row.m_Prefab << ": \"" << labelText << "\" ends at " << drawnLabel.m_Max.x << ", \""
        << row.m_LongestValue << "\" starts at " << drawnValue.m_Min.x;
    // Both stay inside the row.
    EXPECT_GE(drawnLabel.m_Min.x, 0.f);
    EXPECT_LE(drawnValue.m_Max.x, size.x);
}

// Test names allow letters, digits and underscores only.
std::string RowName(const ::testing::TestParamInfo<RowCase>& _Info)
{
    // "DestinationStartDay" with "NEW YORK" becomes "DestinationStartDay_NEW_YORK". The cast in
    // the loop matters because std::isalnum is undefined for negative char values.
    std::string name = std::string(_Info.param.m_Prefab) + "_" + _Info.param.m_LongestValue;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(StartOfDayCard, RuleRowLayoutTest, ::testing::ValuesIn(c_Rows), RowName);
} // namespace
