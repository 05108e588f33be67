#pragma once

#include "game/luggage/LuggageIndexChara.h"
#include "game/luggage/Shape.h"

#include <string>
#include <vector>

// As a rule: this shape is forbidden. As a characteristic: the luggage's shape, which gives its model.
class LuggageShape : public LuggageIndexChara
{
public:
    static inline const std::string c_SaveKey = "Chara_Shape";

    void Visit(engine::FieldVisitor& _Visitor) override;
    bool Validate(std::string& _Error) const override;
    std::shared_ptr<LuggageChara> Clone() const override;

    void SetValue(int _Value) override { m_ShapeIndex = _Value; }
    int GetValue() const override { return m_ShapeIndex; }
    std::string GetStringValue() const override;
    void InitUIRule(UIRule& _UIRule) const override;

    // How the avatar carries luggage of the selected shape; left as they are when the index selects none.
    void GetHoldPosAndRot(engine::Vec3& _PosOffset, engine::Vec3& _Rot) const;
    // None when the index selects no shape.
    const Shape* GetShape() const;

    std::vector<Shape> m_Shapes;
    int m_ShapeIndex = 0;

protected:
    int GetCount() const override { return static_cast<int>(m_Shapes.size()); }
    // The rule forbids its shape.
    bool RuleAllowsOnlyItsEntry() const override { return false; }
};
