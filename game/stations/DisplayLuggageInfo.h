#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/GamePhase.h"
#include "game/stations/IDropTarget.h"
#include "game/tutorial/TutoData.h"

#include <string>

namespace engine
{
class Animator;
class Entity;
class FieldVisitor;
class Image;
class Text;
} // namespace engine

class DropZone;
class LuggageChara;
class LuggageManager;
class TutoDropZone;

// The common base of the check machines: it listens to the phase and tutorial events, and lets a
// station be used only in GAME (its zones are shown in OnGameStarted and hidden in OnGameFinished).
// Derived stations call Visit and Awake of this base first, then do their own part.
//
// Every machine treats a piece that lacks a characteristic it reads the same way: no reading, the piece
// handed straight back where the machine hands pieces out, nothing logged, the machine free at once
// (ReadOrHandBack). Such pieces come with the shipped content too: a tutorial's pieces carry only its
// day's rules, while its airport also has the machines of the other kinds unlocked before. A made-up
// value would be a false reading, the dog's or a scanner's "nothing found" a check that was never made,
// and an empty reading shown for the machine's usual time a wait for nothing; a piece left lying in the
// input zone could be locked there by the tutorial step that its own drop passed. A tutorial report
// that comes with the drop is made before the reading.
class DisplayLuggageInfo : public engine::Component, public IDropTarget
{
public:
    // Raised as each station wakes, so that a listener never has to search the scene for new ones.
    static inline engine::Event<DisplayLuggageInfo&> onAwoken;

    void Visit(engine::FieldVisitor& _Visitor) override;
    // Takes the luggage manager and subscribes to onTutoAdvance and onGamePhaseChanged.
    void Awake() override;

    // UPGRADE: OnGameFinished; GAME: OnGameStarted; other phases: nothing.
    virtual void OnGamePhaseChanged(GamePhase _oldPhase, GamePhase _newPhase);
    virtual void OnGameStarted() = 0;
    virtual void OnGameFinished() = 0;

    // A station answers no tutorial step unless it says so.
    void AdvanceInTuto(TutoData::Step _Step, const LuggageChara* _Chara) override;

    engine::Handle<engine::Animator> m_Animator; // triggers "Pulse" and "Stop"
    engine::Handle<TutoDropZone> m_TutoDropZone; // highlight of the station's input zone
    engine::Handle<LuggageManager> m_LuggageManager;

protected:
    LuggageManager* Luggages();
    // The piece's characteristic of kind T, or none: the piece then lacks it and has been handed back
    // unread, taken from _Input and handed out at _Output (the same zone for a one-zone machine).
    template <class T> const T* ReadOrHandBack(int _LuggageId, DropZone* _Input, DropZone* _Output)
    {
        return dynamic_cast<const T*>(ReadOrHandBack(_LuggageId, T::c_SaveKey, _Input, _Output));
    }
    const LuggageChara* ReadOrHandBack(int _LuggageId, const std::string& _Key, DropZone* _Input,
                                       DropZone* _Output);
    // A piece the machine cannot read comes back at once, without a reading; without an _Output it
    // stays where it lies.
    static void HandBackUnread(int _LuggageId, DropZone* _Input, DropZone* _Output);
    // Shows or hides the object of a zone; a hidden zone has no trigger volume for the avatar.
    static void SetZoneShown(DropZone* _Zone, bool _Shown);
    // A reading machine's face shows its value while it measures and its pictogram at rest, never both.
    static void ShowValueOrPicto(engine::Text* _Value, engine::Image* _Picto, bool _ShowValue);
    // The station is the tutorial's next stop: zone highlighted, avatar's arrow on it, "Pulse".
    void HighlightForTuto();
    // The tutorial runs elsewhere: neither taking nor dropping here.
    void LockForTuto();
    // The tutorial's piece has arrived: "Stop", taking allowed again so the avatar can fetch it.
    void EndTutoHighlight();
};
