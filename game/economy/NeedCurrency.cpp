#include "game/economy/NeedCurrency.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/Text.h"

void NeedCurrency::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_SaveKey", m_SaveKey);
    _Visitor.Field("m_UpgradeGoldNb", m_UpgradeGoldNb);
}

void NeedCurrency::Init(int _MNeeded)
{
    m_MoneyNeeded = _MNeeded;
}

void NeedCurrency::Reset(int _MNeeded)
{
    m_MoneyHolded = 0;
    m_MoneyNeeded = _MNeeded;
}

void NeedCurrency::GiveCurrency(int _Amount)
{
    m_MoneyHolded += _Amount;
    onCurrencyGiven.Raise(_Amount);
    if (m_MoneyHolded >= m_MoneyNeeded)
        onValidated.Raise();
}
