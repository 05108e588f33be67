#pragma once

#include "engine/core/Handle.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/luggage/LuggageDetails.h"

#include <vector>

// An oversized body: one of the authored blend shapes, drawn at random, is fully applied.
class SizeDetail : public LuggageDetails
{
public:
    static constexpr float c_FullWeight = 100.f;

    void Visit(engine::FieldVisitor& _Visitor) override;
    void ActivateDetail() override;

    engine::Handle<engine::MeshRenderer> m_Renderer;
    std::vector<int> m_BlendShapeIndex;
};
