#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"

#include <string>

namespace engine
{
class Button;
class FieldVisitor;
class Image;
class Text;
} // namespace engine

class IncrementalData;

// One upgrade's button on the upgrade screen: its name, its price (or "MAX") and whether it can be
// tapped.
class IncrementalButton : public engine::Component
{
public:
    static inline const std::string c_MaxText = "MAX";

    void Visit(engine::FieldVisitor& _Visitor) override;

    void Init(int _Index, const IncrementalData& _Data);
    void Refresh(int _Price, bool _IsBuyable, bool _IsMax);
    // What the next purchase gives, under the name; empty at the limit.
    void ShowGain(const std::string& _Gain);
    // Bound to the button's tap: the upgrade screen buys the record at m_Index.
    void OnButtonTap();

    engine::Handle<engine::Text> m_NameText;
    engine::Handle<engine::Text> m_PriceText;
    engine::Handle<engine::Text> m_GainText; // optional
    engine::Handle<engine::Button> m_Button;
    engine::Handle<engine::Image> m_ButtonBg;
    engine::Color m_ActiveColor{1.f, 0.72f, 0.1f, 1.f};
    engine::Color m_InactiveColor{0.45f, 0.45f, 0.45f, 1.f};
    // Optional: the name's and gain's ink on each face, and the price's icon, which shows
    // m_LockedSprite while the gold falls short, so that a dear upgrade is not told by colour alone.
    engine::Color m_ActiveTextColor{0.13f, 0.16f, 0.24f, 1.f};
    engine::Color m_InactiveTextColor{0.13f, 0.16f, 0.24f, 1.f};
    engine::Handle<engine::Image> m_PriceIcon;
    std::string m_LockedSprite = "ui/Lock";
    int m_Index = 0;

private:
    void SetState(bool _CanTap, const std::string& _PriceText, bool _ShortOfGold);

    // The price icon's own picture, kept when it first changes.
    std::string m_PriceSprite;
};
