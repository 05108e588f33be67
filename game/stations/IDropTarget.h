#pragma once

#include "game/tutorial/TutoData.h"

namespace engine
{
class Entity;
}

class LuggageChara;

// The owner of a drop zone (a line, a belt, a check station): where a piece put down at the zone flies
// to, whether the owner takes it now, and what the owner does once it has arrived.
class IDropTarget
{
public:
    virtual ~IDropTarget() = default;

    // The end of the put-down flight: its position and rotation.
    virtual engine::Entity* GetLuggageDest() = 0;
    virtual bool CanGiveLuggage(int _LuggageId) = 0;
    // The piece lies at GetLuggageDest() and the zone already marks it as held.
    virtual void GiveLuggage(int _LuggageId) = 0;
    // The owner's answer to a tutorial step; _Chara is the characteristic it concerns, or none. Each
    // owner subscribes it to TutoManager::onTutoAdvance itself.
    virtual void AdvanceInTuto(TutoData::Step _Step, const LuggageChara* _Chara) = 0;
};
