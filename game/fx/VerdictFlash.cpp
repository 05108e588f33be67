/*
 * Tints belts towards white on a verdict and fades them back. Flash, called from the onLuggageSend
 * subscription, records the matching belts' colours in m_Lit; Update then lowers the strength each
 * frame until m_Duration has passed. Apply writes the mixed colours, and Restore puts the recorded
 * ones back.
 */
#include "game/fx/VerdictFlash.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/stations/ConveyorBelt.h"

#include <algorithm>

namespace
{
constexpr const char* c_ColorProperty = "_Color";
} // namespace

void VerdictFlash::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Duration", m_Duration);
    _Visitor.Field("m_Peak", m_Peak);
}

void VerdictFlash::Awake()
{
    LuggageManager::onLuggageSend.Subscribe(this, [this](int, int, LuggageManager::LuggageResult _Result)
                                            { Flash(IsSendBelt(_Result)); });
}

bool VerdictFlash::IsSendBelt(LuggageManager::LuggageResult _Result)
{
    return _Result == LuggageManager::LuggageResult::LUGGAGE_OK_SEND ||
           _Result == LuggageManager::LuggageResult::LUGGAGE_NOTOK_SEND;
}

float VerdictFlash::StrengthAt(float _T, float _Duration, float _Peak)
{
    // A duration of 0 or less counts as finished, which also avoids dividing by zero. With the
    // defaults, 0.175 s into 0.35 s gives t = 0.5 and a strength of 0.6 * 0.5 * 0.5 = 0.15.
    const float t = _Duration > 0.f ? std::clamp(_T / _Duration, 0.f, 1.f) : 1.f;
    // Bright at once, easing back.
    return _Peak * (1.f - t) * (1.f - t);
}

void VerdictFlash::Flash(bool _SendBelt)
{
    // A flash under way gives its belt back its own colours first.
    Restore();
    // Colours are read only after Restore, or a half-faded tint would be recorded as the belt's
    // own colour.
    for (ConveyorBelt* belt : GetScene().FindObjectsOfType<ConveyorBelt>())
    {
        if (belt->m_GoodLuggage != _SendBelt)
            continue;
        for (engine::MeshRenderer* renderer :
             belt->GetEntity().GetComponentsInChildren<engine::MeshRenderer>())
        {
            Lit lit{renderer, {}};
            for (std::size_t i = 0; i < renderer->GetMaterialCount(); ++i)
                if (renderer->GetMaterial(i)->HasColor(c_ColorProperty))
                    lit.m_Colors.emplace_back(i, renderer->GetMaterial(i)->GetColor(c_ColorProperty));
            m_Lit.push_back(std::move(lit));
        }
    }
    m_Elapsed = 0.f;
    m_Flashing = !m_Lit.empty();
    Apply(StrengthAt(0.f, m_Duration, m_Peak));
}

void VerdictFlash::Update()
{
    if (!m_Flashing)
        return;
    m_Elapsed += GetScene().GetTime().GetDeltaTime();
    if (m_Elapsed >= m_Duration)
    {
        Restore();
        return;
    }
    Apply(StrengthAt(m_Elapsed, m_Duration, m_Peak));
}

void VerdictFlash::Apply(float _Strength)
{
    // Each mix starts from the recorded colour, not the current one, so repeated frames do not add
    // up. Alpha stays as recorded, and renderers that no longer resolve are skipped.
    for (Lit& lit : m_Lit)
        if (engine::MeshRenderer* renderer = lit.m_Renderer.Get())
            for (const auto& [index, own] : lit.m_Colors)
                if (engine::Material* material = renderer->GetMaterial(index))
                    material->SetColor(
                        c_ColorProperty,
                        engine::Color(glm::mix(engine::Vec3(own), engine::Vec3(1.f), _Strength), own.a));
}

void VerdictFlash::Restore()
{
    // Strength 0 yields the recorded colours, so this must come before m_Lit is cleared.
    Apply(0.f);
    m_Lit.clear();
    m_Flashing = false;
}
