#pragma once

#include "engine/core/Handle.h"
#include "game/ui/View.h"

#include <string>

namespace engine
{
class Text;
}

// The pop-up that presents a newly unlocked kind of check: its turning model and description.
class UnlockView : public View<UnlockView>
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void SetDesc(const std::string& _Desc);
    // The close button.
    void OnClosed();

    engine::Handle<engine::Text> m_DescText;
};
