/*
 * Draws the state of one upgrade on its button and passes taps on. Init sets the index and the
 * name, and Refresh then picks one of three faces, affordable, not buyable or at the limit, which
 * SetState applies to whichever widgets are linked. The button keeps no record, only m_Index, so a
 * tap means whatever the upgrade screen holds at that index.
 */
#include "game/economy/IncrementalButton.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/UpgradeView.h"

void IncrementalButton::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_NameText", m_NameText);
    _Visitor.Field("m_PriceText", m_PriceText);
    _Visitor.Field("m_GainText", m_GainText);
    _Visitor.Field("m_Button", m_Button);
    _Visitor.Field("m_ButtonBg", m_ButtonBg);
    _Visitor.Field("m_ActiveColor", m_ActiveColor);
    _Visitor.Field("m_InactiveColor", m_InactiveColor);
    _Visitor.Field("m_ActiveTextColor", m_ActiveTextColor);
    _Visitor.Field("m_InactiveTextColor", m_InactiveTextColor);
    _Visitor.Field("m_PriceIcon", m_PriceIcon);
    _Visitor.Field("m_LockedSprite", m_LockedSprite);
}

void IncrementalButton::Init(int _Index, const IncrementalData& _Data)
{
    m_Index = _Index;
    if (engine::Text* name = m_NameText.Get())
        name->m_Text = _Data.m_NameText;
}

void IncrementalButton::Refresh(int _Price, bool _IsBuyable, bool _IsMax)
{
    // At the limit the price and _IsBuyable are ignored, and the icon keeps its own picture. Below
    // it, whatever makes the record not buyable shows the lock, the tutorial's awaited payment
    // included.
    if (_IsMax)
        SetState(false, c_MaxText, false);
    else
        SetState(_IsBuyable, std::to_string(_Price), !_IsBuyable);
}

void IncrementalButton::ShowGain(const std::string& _Gain)
{
    if (engine::Text* gain = m_GainText.Get())
        gain->m_Text = _Gain;
}

void IncrementalButton::SetState(bool _CanTap, const std::string& _PriceText, bool _ShortOfGold)
{
    if (engine::Button* button = m_Button.Get())
        button->m_Interactable = _CanTap;
    if (engine::Image* background = m_ButtonBg.Get())
        background->m_Color = _CanTap ? m_ActiveColor : m_InactiveColor;
    if (engine::Text* price = m_PriceText.Get())
        price->m_Text = _PriceText;
    // Only red, green and blue change; each text keeps its own alpha.
    for (engine::Text* text : {m_NameText.Get(), m_GainText.Get()})
        if (text)
            text->m_Color = engine::Color(engine::Vec3(_CanTap ? m_ActiveTextColor : m_InactiveTextColor),
                                          text->m_Color.a);
    if (engine::Image* icon = m_PriceIcon.Get())
    {
        // Must be read before the first assignment below, or the lock would be remembered as the
        // icon's own picture and would stay once the upgrade is affordable.
        if (m_PriceSprite.empty())
            m_PriceSprite = icon->m_Sprite;
        icon->m_Sprite = _ShortOfGold ? m_LockedSprite : m_PriceSprite;
    }
}

void IncrementalButton::OnButtonTap()
{
    if (UpgradeView* view = UpgradeView::Instance())
        view->OnButtonTap(m_Index);
}
