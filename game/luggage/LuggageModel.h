#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/MathTypes.h"
#include "game/luggage/LuggageDetails.h"

#include <vector>

// The root of a luggage model template (one per shape): the body's renderer and the details it can show.
class LuggageModel : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;

    // The body's main colour ("_Color" of its first material).
    void SetColor(engine::Color _Color);

    engine::Handle<engine::MeshRenderer> m_Renderer;
    // Each with its own key.
    std::vector<engine::Handle<LuggageDetails>> m_Details;
};
