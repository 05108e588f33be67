#pragma once

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine
{

// A line (or lines) of text drawn in its rectangle.
class Text : public Graphic
{
public:
    void Visit(FieldVisitor& _Visitor) override;

    std::string m_Text;
    // Height of a line, in canvas units.
    float m_FontSize = 48.f;
    Alignment m_Alignment = Alignment::MIDDLE_CENTER;
};

} // namespace engine
