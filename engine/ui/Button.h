#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/ui/UIAction.h"

namespace engine
{

// Calls m_OnClick when a press and its release both land on it (on any element of its entity or of
// its descendants). The UI event system does the pressing; Click does the calling.
class Button : public Component
{
public:
    void Visit(FieldVisitor& _Visitor) override;

    // Its own switch, its entity's activity and every enclosing group allow it.
    bool IsInteractableNow() const;
    // Calls the bound operation if the button is interactable now; true when it did.
    bool Click();

    bool m_Interactable = true;
    UIAction m_OnClick;
};

} // namespace engine
