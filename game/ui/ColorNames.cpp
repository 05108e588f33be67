/*
 * Reads the choice once when built, hands it to each switch that starts, and on a tap flips,
 * stores and shows it. Without settings it starts off and is not stored.
 */
#include "game/ui/ColorNames.h"

#include "engine/audio/ISettings.h"
#include "game/ui/ColorBlindButton.h"

ColorNames::ColorNames(engine::ISettings* _Settings)
    : m_Settings(_Settings), m_On(_Settings && _Settings->GetInt(c_Setting, 0) != 0)
{
    m_StartedId =
        ColorBlindButton::onStarted.Subscribe([this](ColorBlindButton& _Button) { _Button.ShowState(m_On); });
    m_TappedId = ColorBlindButton::onTapped.Subscribe(
        [this](ColorBlindButton& _Button)
        {
            m_On = !m_On;
            if (m_Settings)
                m_Settings->SetInt(c_Setting, m_On ? 1 : 0);
            _Button.ShowState(m_On);
        });
}

ColorNames::~ColorNames()
{
    // Both handlers capture this, so neither may outlive the object.
    ColorBlindButton::onStarted.Unsubscribe(m_StartedId);
    ColorBlindButton::onTapped.Unsubscribe(m_TappedId);
}
