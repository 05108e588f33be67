#pragma once

#include "engine/core/Handle.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/luggage/LuggageDetails.h"

// The drug overlay: its material fades in from the authored (invisible) alpha.
class DrugDetail : public LuggageDetails
{
public:
    static constexpr float c_ShownAlpha = 0.3f;

    void Visit(engine::FieldVisitor& _Visitor) override;
    // Sets "_Alpha" of the overlay's first material.
    void ActivateDetail() override;

    engine::Handle<engine::MeshRenderer> m_Renderer;
};
