#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/luggage/LuggageManager.h"

#include <utility>
#include <vector>

namespace engine
{
class MeshRenderer;
}

class ConveyorBelt;

// Answers every verdict at once: the belt the piece went on lights up and fades back within a fraction
// of a second, so the player sees the verdict taken without the day slowing down.
class VerdictFlash : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;
    void Update() override;

    // The send-on belt takes OK_SEND and NOTOK_SEND, the refusal belt the others.
    static bool IsSendBelt(LuggageManager::LuggageResult _Result);
    // How far towards white a flash is, _T seconds into one of _Duration.
    static float StrengthAt(float _T, float _Duration, float _Peak);

    float m_Duration = 0.35f;
    // At the start of a flash, how far the belt's colours go towards white.
    float m_Peak = 0.6f;

private:
    struct Lit
    {
        engine::Handle<engine::MeshRenderer> m_Renderer;
        // Material index and its own colour, for the materials that have one.
        std::vector<std::pair<std::size_t, engine::Color>> m_Colors;
    };

    void Flash(bool _SendBelt);
    void Apply(float _Strength);
    void Restore();

    std::vector<Lit> m_Lit;
    float m_Elapsed = 0.f;
    bool m_Flashing = false;
};
