#pragma once

#include "engine/core/Handle.h"
#include "game/ui/UIRule.h"

#include <string>

namespace engine
{
class Image;
class Text;
} // namespace engine

class UIRule_Shape : public UIRule
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    // The image shows the picture _Picto; the text, when the widget has one, reads _Shape in upper case.
    void Init(const std::string& _Picto, const std::string& _Shape);

    engine::Handle<engine::Image> m_PictoImage;
    engine::Handle<engine::Text> m_ShapeText; // may be absent
};
