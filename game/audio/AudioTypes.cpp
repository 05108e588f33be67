/*
 * Registers SoundButton and its OnSoundButton operation under the names that content uses for
 * them.
 */
#include "game/audio/AudioTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/audio/SoundButton.h"

void RegisterAudioTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<SoundButton>("SoundButton");
    _Types.RegisterOperation<SoundButton>("OnSoundButton", &SoundButton::OnSoundButton);
}
