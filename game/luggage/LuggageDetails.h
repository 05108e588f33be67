#pragma once

#include "engine/core/Component.h"

#include <string>

// A visible mark on a luggage model that shows the failure of one rule of the day (a deformation, spilling
// clothes, a drug overlay). Hidden as authored until the luggage activates it.
class LuggageDetails : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;

    // The save key of the kind whose failure this detail shows ("Chara_Drugs", ...).
    const std::string& Key() const { return m_Key; }
    virtual void ActivateDetail() = 0;

    std::string m_Key;
};
