#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/luggage/LuggageDetails.h"

#include <vector>

// An overloaded body: a blend shape drawn as for size, and clothes spilling out.
class WeightDetail : public LuggageDetails
{
public:
    static constexpr float c_FullWeight = 100.f;

    void Visit(engine::FieldVisitor& _Visitor) override;
    void ActivateDetail() override;

    // Authored inactive.
    engine::Handle<engine::Entity> m_Clothes;
    engine::Handle<engine::MeshRenderer> m_Renderer;
    std::vector<int> m_BlendShapeIndex;
};
