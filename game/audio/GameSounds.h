/*
 * Gives the game's sounds string names as compile-time constants, so that callers need not repeat
 * a literal, and declares one static function that returns the clips and another that takes the
 * audio object to add them to. The class has no instance data.
 */
#pragma once

#include "engine/audio/SoundClip.h"

#include <vector>

namespace engine
{
class Audio;
}

// The game's sounds, all made in code at start-up: no audio file ships with the game.
class GameSounds
{
public:
    static constexpr const char* c_Tap = "Tap";
    static constexpr const char* c_PickUp = "PickUp";
    static constexpr const char* c_PutDown = "PutDown";
    static constexpr const char* c_Belt = "Belt";
    static constexpr const char* c_ScannerHum = "ScannerHum"; // looped
    static constexpr const char* c_ScannerBeep = "ScannerBeep";
    static constexpr const char* c_GaugeTick = "GaugeTick";
    static constexpr const char* c_Sniff = "Sniff";
    static constexpr const char* c_Bark = "Bark";
    static constexpr const char* c_Coin = "Coin";
    static constexpr const char* c_Right = "Right";
    static constexpr const char* c_Mistake = "Mistake";
    static constexpr const char* c_Whistle = "Whistle";
    static constexpr const char* c_Fanfare = "Fanfare";
    static constexpr const char* c_Swoosh = "Swoosh";
    static constexpr const char* c_Purchase = "Purchase";
    static constexpr const char* c_TutoStep = "TutoStep";
    static constexpr const char* c_Music = "Music"; // looped

    // Samples per second: at this rate half a second of sound takes 11025 samples per channel.
    static constexpr int c_SampleRate = 22050;

    // Returns the clips by value, so the caller owns the list.
    static std::vector<engine::SoundClip> Make();
    static void AddTo(engine::Audio& _Audio);
};
