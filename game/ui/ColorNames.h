#pragma once

#include "engine/core/Event.h"

#include <string_view>

namespace engine
{
class ISettings;
}

// Keeps the colour-names preference in the device's settings (beside the sound setting, apart from the
// progress) and gives it to the main menu's switch each time a scene starts it.
class ColorNames
{
public:
    static constexpr std::string_view c_Setting = "colour_names";

    explicit ColorNames(engine::ISettings* _Settings);
    ~ColorNames();
    ColorNames(const ColorNames&) = delete;
    ColorNames& operator=(const ColorNames&) = delete;

    bool IsOn() const { return m_On; }

private:
    engine::ISettings* m_Settings;
    bool m_On = false;
    engine::SubscriptionId m_StartedId = 0;
    engine::SubscriptionId m_TappedId = 0;
};
