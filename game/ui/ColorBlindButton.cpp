/*
 * Shows the switch's state and hangs colour names over the luggage, but does not decide the state
 * itself. Start and a tap only raise events; a listener answers with ShowState, which sets m_On.
 * That answer has to arrive before the phase turns to GAME, because m_On is read at that moment to
 * decide whether to tag.
 */
#include "game/ui/ColorBlindButton.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/FSMManager.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageColor.h"
#include "game/ui/UpperCase.h"

#include <vector>

namespace
{
// Also the mark by which TagLuggage knows a piece it has already tagged.
constexpr const char* c_TagName = "ColorTag";

// Goes by the object's type, not its key; a null entry fails the cast and is passed over. A null
// result means that the piece has no colour.
const LuggageColor* ColorOf(const Luggage& _Luggage)
{
    for (const auto& entry : _Luggage.GetChara())
        if (const auto* color = dynamic_cast<const LuggageColor*>(entry.second.get()))
            return color;
    return nullptr;
}
} // namespace

void ColorBlindButton::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Label", m_Label);
    _Visitor.Field("m_OnText", m_OnText);
    _Visitor.Field("m_OffText", m_OffText);
    _Visitor.Field("m_TagPrefab", m_TagPrefab);
    _Visitor.Field("m_TagHeight", m_TagHeight);
}

void ColorBlindButton::Awake()
{
    FSMManager::onGamePhaseChanged.Subscribe(this, [this](GamePhase, GamePhase _NewPhase)
                                             { OnGamePhaseChanged(_NewPhase); });
}

void ColorBlindButton::Start()
{
    onStarted.Raise(*this);
}

void ColorBlindButton::OnColorBlindButton()
{
    onTapped.Raise(*this);
}

void ColorBlindButton::ShowState(bool _On)
{
    m_On = _On;
    if (engine::Text* label = m_Label.Get())
        label->m_Text = _On ? m_OnText : m_OffText;
}

// The day's pieces are all made while the menu shows, so tagging them as the day starts covers them all.
void ColorBlindButton::OnGamePhaseChanged(GamePhase _NewPhase)
{
    if (_NewPhase == GamePhase::GAME && m_On)
        TagLuggage();
}

void ColorBlindButton::TagLuggage()
{
    if (!m_TagPrefab)
        return;
    // Hidden pieces too: those waiting with their passengers show their tag once they are out.
    std::vector<Luggage*> pieces;
    GetScene().ForEachEntity(
        [&pieces](engine::Entity& _Entity)
        {
            if (Luggage* luggage = _Entity.GetComponent<Luggage>())
                pieces.push_back(luggage);
        });
    // Runs after the walk has ended, because instantiating a tag adds entities to the scene being
    // walked.
    for (Luggage* luggage : pieces)
    {
        engine::Entity& piece = luggage->GetEntity();
        const LuggageColor* color = ColorOf(*luggage);
        // A second call therefore hangs no second tag on a piece.
        if (!color || piece.FindChild(c_TagName))
            continue;
        engine::Entity* tag = m_TagPrefab.Instantiate(GetScene(), &piece);
        if (!tag)
            continue;
        tag->SetName(c_TagName);
        tag->SetLocalPosition(engine::Vec3(0.f, m_TagHeight, 0.f));
        if (engine::Text* text = tag->GetComponentInChildren<engine::Text>(true))
            text->m_Text = UpperCase(color->GetStringValue());
    }
}
