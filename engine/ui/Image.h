#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine
{

// A picture stretched over its rectangle and tinted by its colour. The picture is named by text
// ("picto/Knife"); the renderer decides how a name is drawn, and an empty name is a plain quad.
class Image : public Graphic
{
public:
    void Visit(FieldVisitor& _Visitor) override;

    std::string m_Sprite;
};

} // namespace engine
