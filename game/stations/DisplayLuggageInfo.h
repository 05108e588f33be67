#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/GamePhase.h"
#include "game/stations/IDropTarget.h"
#include "game/tutorial/TutoData.h"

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
