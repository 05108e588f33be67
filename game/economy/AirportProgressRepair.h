#pragma once

#include <string>
#include <vector>

class AirportLvl;
class SaveManager;

// Puts right, when a day is set up, a stored airport that no day could go on from: a restart between
// the coin that paid a level and the level being stored, or between the level and its kind, and
// kinds marked unlocked ahead of the level (a store from another build, a content update that
// moved a kind to a later level), which would make a day wait for a machine the airport lacks.
class AirportProgressRepair
{
public:
    AirportProgressRepair(SaveManager& _Save, const std::vector<AirportLvl>& _Levels);

    // The level to play from _Level: the next one when _Level's price is already paid in full into
    // the zone stored under _ZoneKey, with the zone emptied and the new level stored (once: the
    // emptied zone no longer asks for it).
    int CompletePaidLevel(int _Level, const std::string& _ZoneKey);
    // Marks not unlocked every kind of a level above _Level, and drops a hand-over of one, with one
    // warning naming the keys.
    void ForgetUnlocksAhead(int _Level);
    // Marks the kind of _Level unlocked; one its sequence never marked is handed over to the day as
    // the sequence would have done.
    void MarkKindOf(int _Level);

private:
    const AirportLvl* Level(int _Index) const;

    SaveManager& m_Save;
    const std::vector<AirportLvl>& m_Levels;
};
