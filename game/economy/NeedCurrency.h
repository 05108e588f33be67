#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine
{
class Text;
}

// A paid zone's account: the price, what has been paid so far (stored) and the counter of what is
// missing.
class NeedCurrency : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Init(int _MNeeded);
    void Reset(int _MNeeded);
    void GiveCurrency(int _Amount);
    int GetRemCount() const { return m_MoneyNeeded - m_MoneyHolded; }

    engine::Event<int> onCurrencyGiven;
    engine::Event<> onValidated;
    std::string m_SaveKey;
    engine::Handle<engine::Text> m_UpgradeGoldNb;
    int m_MoneyNeeded = 0;
    int m_MoneyHolded = 0;
};
