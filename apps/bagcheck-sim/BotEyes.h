#pragma once

#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"

#include <string>
#include <vector>

namespace engine
{
class Button;
class Collider;
class Scene;
} // namespace engine

class DropZone;

// What the bot sees of the game: the screens' buttons, the paid and upgrade volumes, the check stations
// and belts, the pieces offered to be taken, the gold, the price on an upgrade and the tutorial's step.
// It reads the game's state and never acts on it; the bot decides from what it sees.
class BotEyes
{
public:
    // A check station as the bot sees it: where a piece goes in and where it comes out.
    struct Station
    {
        std::string m_Key;
        engine::Handle<DropZone> m_In;
        engine::Handle<DropZone> m_Out;
    };

    explicit BotEyes(engine::Scene& _Scene) : m_Scene(_Scene) {}

    // The zone's trigger volume, and whether it is shown; none and false for no zone.
    static engine::Collider* VolumeOf(DropZone* _Zone);
    static bool IsShown(DropZone* _Zone);
    // Whether the zone offers a piece to be taken now.
    static bool Offers(const DropZone* _Zone);
    static engine::Vec2 GroundOf(const DropZone& _Zone);

    // Looks for the scene's buttons and paid or upgrade volumes again, at most every half second.
    void Survey();
    // The next Survey looks again whatever the time (a panel was opened).
    void LookAgain() { m_SurveyAt = -1.0; }
    // Moves each time a survey found the scene changed.
    int GetSurveyCount() const { return m_SurveyCount; }
    // _Interactable: only a button that can be tapped now and that nothing covers.
    engine::Button* FindButton(const std::string& _Operation, bool _Interactable);
    bool IsUncovered(const engine::Button& _Button) const;
    // The active volume of that tag among the surveyed ones; none when none.
    const engine::Collider* FindVolume(const std::string& _Tag);
    // The surveyed volumes that are active.
    std::vector<engine::Collider*> ActiveVolumes();

    // Machines come and go with the airport's model, so they are looked for with each piece; the
    // stations found before are gone (and any pointer to them).
    void FindStations();
    void ForgetStations() { m_Stations.clear(); }
    Station* FindStation(const std::string& _Key);
    // The belt's zone that sends on (_Send) or refuses.
    DropZone* Belt(bool _Send) const;
    // A zone that offers the piece to be taken; none when it lies nowhere to be taken.
    DropZone* FindOffered(int _Piece) const;
    // A piece that lies to be taken away from the lines: put down in a machine the bot was not heading
    // to, and so forgotten. None when there is none.
    DropZone* FindLeftPiece() const;
    // The line's zone nearest _At that offers a piece; none when none does.
    DropZone* NearestOffer(bool _OnlyFirstLine, engine::Vec2 _At) const;
    // Every shown drop zone's volume.
    std::vector<engine::Collider*> ShownZones() const;

    // Whether the piece passes every rule of the day, as the machines showed it.
    bool PassesTheDay(int _Piece) const;
    // The tutorial's current step, or -1 on an ordinary day or past its last step.
    int TutoStep() const;
    std::string TutoMachine() const;

    int Gold() const;
    // The gold the airport's zone still asks for; INT_MAX with no zone (the airport at its top level).
    int AirportRemaining();
    // The one number on the button or its card; -1 for none.
    static int ReadPrice(const engine::Button& _Button);

private:
    engine::Scene& m_Scene;
    std::vector<Station> m_Stations;
    std::vector<engine::Handle<engine::Button>> m_Buttons;
    std::vector<engine::Handle<engine::Collider>> m_Volumes;
    double m_SurveyAt = -1.0;
    int m_SurveyCount = 0;
    unsigned long long m_SurveyVersion = 0;
    int m_SurveyLoad = -1;
};
