#pragma once

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/GamePhase.h"

#include <string>

namespace engine
{
class Text;
}

// The main menu's switch for colour names: while it is on, every piece of the day carries a tag with
// its colour's name, so that the colour rule is played by reading rather than by telling colours
// apart. The setting lives outside the scene (the device's preferences): the app hears onStarted and
// onTapped and answers with ShowState.
class ColorBlindButton : public engine::Component
{
public:
    static inline engine::Event<ColorBlindButton&> onStarted;
    static inline engine::Event<ColorBlindButton&> onTapped;

    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;
    void Start() override;
    // The button's operation.
    void OnColorBlindButton();
    void ShowState(bool _On);
    bool IsOn() const { return m_On; }
    // Gives each piece of the scene that has none yet its colour tag.
    void TagLuggage();

    engine::Handle<engine::Text> m_Label;
    std::string m_OnText = "COLOUR NAMES ON";
    std::string m_OffText = "COLOUR NAMES OFF";
    // The tag hung over a piece; its first text shows the colour's name.
    engine::Prefab m_TagPrefab;
    float m_TagHeight = 1.2f;

private:
    void OnGamePhaseChanged(GamePhase _NewPhase);

    bool m_On = false;
};
