#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine
{
class Text;
}

class SaveManager;

// A paid zone's account: the price, what has been paid so far (stored under "GoldSpent_" and the zone's
// key, so that a price can be paid over several visits and days) and the counter of what is missing.
class NeedCurrency : public engine::Component
{
public:
    // Raised as each zone wakes, so that a listener never has to search the scene for new ones.
    static inline engine::Event<NeedCurrency&> onAwoken;

    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;
    // Reads what was paid before; raises nothing, even when that already reaches the price.
    void Init(int _MNeeded);
    // A new price, starting from nothing paid (also in the store).
    void Reset(int _MNeeded);
    // Stores and shows the payment, then raises onCurrencyGiven and, while the price is reached,
    // onValidated, after every payment.
    void GiveCurrency(int _Amount);
    // What is still missing; 0 or less once paid.
    int GetRemCount() const;

    engine::Event<int> onCurrencyGiven;
    engine::Event<> onValidated;
    std::string m_SaveKey;
    engine::Handle<engine::Text> m_UpgradeGoldNb;
    int m_MoneyNeeded = 0;
    int m_MoneyHolded = 0;
    engine::Handle<SaveManager> m_SaveManager;

private:
    SaveManager* Save();
    void ShowRemaining();
};
