/*
 * Forwards the button's start and taps as class-wide events that carry the button itself, so a
 * listener can answer by calling ShowState on it.
 */
#include "game/audio/SoundButton.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/Text.h"

void SoundButton::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Label", m_Label);
    _Visitor.Field("m_OnText", m_OnText);
    _Visitor.Field("m_OffText", m_OffText);
}

void SoundButton::Start()
{
    onStarted.Raise(*this);
}

void SoundButton::OnSoundButton()
{
    onTapped.Raise(*this);
}

void SoundButton::ShowState(bool _SoundOn)
{
    // Without a live label the call changes nothing.
    if (engine::Text* label = m_Label.Get())
        label->m_Text = _SoundOn ? m_OnText : m_OffText;
}
