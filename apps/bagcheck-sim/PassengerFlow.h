#pragma once

#include <cstdio>

// Plays a day's passenger flow without the avatar: starts the day, takes every piece of luggage the
// lines offer and judges it on the right belt through the luggage manager (the wrong one with a chance,
// so that both arrest and mistakes are seen), prints the passengers' states once per second, and ends
// the day once everyone has walked off.
class PassengerFlow
{
public:
    explicit PassengerFlow(std::FILE* _Out, float _MistakeChance = 0.25f)
        : m_Out(_Out), m_MistakeChance(_MistakeChance)
    {
    }

    // Call after every frame.
    void AfterFrame();

private:
    void StartDay();
    void JudgeOfferedLuggage();
    // True when every passenger of the day has left the world.
    bool PrintStates();

    std::FILE* m_Out;
    float m_MistakeChance;
    float m_NextReport = 0.f;
};
