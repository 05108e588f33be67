#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine
{
class Text;
}

// The main menu's sound switch. It holds no state: it tells whoever keeps the sound that it was
// tapped, and shows what it is told.
class SoundButton : public engine::Component
{
public:
    static inline engine::Event<SoundButton&> onStarted;
    static inline engine::Event<SoundButton&> onTapped;

    void Visit(engine::FieldVisitor& _Visitor) override;
    void Start() override;
    // The button's operation.
    void OnSoundButton();
    void ShowState(bool _SoundOn);

    engine::Handle<engine::Text> m_Label;
    std::string m_OnText = "SOUND ON";
    std::string m_OffText = "SOUND OFF";
};
