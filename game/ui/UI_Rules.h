#pragma once

#include "engine/core/Handle.h"
#include "game/ui/UIRule.h"

#include <string>

namespace engine
{
class Image;
class Text;
} // namespace engine

// A named value shown as a number or as a picture.
class UI_Rules : public UIRule
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    // With no picture (_Picto empty) the value shows as text and the image's object is switched off;
    // otherwise the value's text object is switched off and the image shows _Picto.
    void Init(const std::string& _Name, const std::string& _Value, const std::string& _Picto);

    engine::Handle<engine::Text> m_RulesText;
    engine::Handle<engine::Text> m_RulesNb;
    engine::Handle<engine::Image> m_RulesPicto;
};
