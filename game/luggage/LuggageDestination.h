#pragma once

#include "game/luggage/LuggageIndexChara.h"

#include <string>
#include <vector>

// As a rule: only this destination is allowed. As a characteristic: where the luggage flies to.
class LuggageDestination : public LuggageIndexChara
{
public:
    static inline const std::string c_SaveKey = "Chara_Dest";

    void Visit(engine::FieldVisitor& _Visitor) override;
    bool Validate(std::string& _Error) const override;
    std::shared_ptr<LuggageChara> Clone() const override;

    void SetValue(int _Value) override { m_DestinationIndex = _Value; }
    int GetValue() const override { return m_DestinationIndex; }
    // The selected destination (empty when the index selects none).
    std::string GetStringValue() const override;
    void InitUIRule(UIRule& _UIRule) const override;

    std::vector<std::string> m_DestinationList;
    int m_DestinationIndex = 0;

protected:
    int GetCount() const override { return static_cast<int>(m_DestinationList.size()); }
    // The rule allows only its destination.
    bool RuleAllowsOnlyItsEntry() const override { return true; }
};
