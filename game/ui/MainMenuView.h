#pragma once

#include "engine/core/Handle.h"
#include "game/ui/View.h"

namespace engine
{
class Text;
}

// The day's title screen with the play button.
class MainMenuView : public View<MainMenuView>
{
public:
    using View<MainMenuView>::Show;

    void Visit(engine::FieldVisitor& _Visitor) override;
    // Shows the screen reading "DAY " and the day number.
    void Show(int _Level);
    void OnPlayButton();

    engine::Handle<engine::Text> m_LevelText;
};
