#include "game/economy/NeedCurrency.h"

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
