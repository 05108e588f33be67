/*
 * Adds up payments toward a price and writes the sum under m_SaveKey at each one. After waking, a
 * zone needs Init, which takes up the earlier sum, or Reset, which clears it. Until then the price
 * is 0, so even the first payment would count as reaching it.
 */
#include "game/economy/NeedCurrency.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"

#include <cstdint>

void NeedCurrency::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_SaveKey", m_SaveKey);
    _Visitor.Field("m_UpgradeGoldNb", m_UpgradeGoldNb);
}

void NeedCurrency::Awake()
{
    onAwoken.Raise(*this);
}

void NeedCurrency::Init(int _MNeeded)
{
    m_SaveManager = SaveManager::Instance();
    m_MoneyHolded = m_SaveManager ? m_SaveManager->GetGoldSpent(m_SaveKey) : 0;
    m_MoneyNeeded = _MNeeded;
    ShowRemaining();
}

void NeedCurrency::Reset(int _MNeeded)
{
    m_MoneyHolded = 0;
    if (SaveManager* save = Save())
        save->SetGoldSpent(m_SaveKey, 0);
    m_MoneyNeeded = _MNeeded;
    ShowRemaining();
}

void NeedCurrency::GiveCurrency(int _Amount)
{
    // Summed in 64 bits and clamped, so that a large payment cannot wrap the sum to a negative
    // one.
    m_MoneyHolded = engine::Math::ClampToInt(static_cast<std::int64_t>(m_MoneyHolded) + _Amount);
    if (SaveManager* save = Save())
        save->SetGoldSpent(m_SaveKey, m_MoneyHolded);
    ShowRemaining();
    if (onCurrencyGiven.HasSubscribers())
        onCurrencyGiven.Raise(_Amount);
    // A price of 10 with 8 paid and a payment of 3 gives 11, so this is raised with -1 remaining.
    // The test follows onCurrencyGiven, so a Reset made by one of its listeners is judged by the
    // new price.
    if (m_MoneyHolded >= m_MoneyNeeded && onValidated.HasSubscribers())
        onValidated.Raise();
}

int NeedCurrency::GetRemCount() const
{
    return engine::Math::ClampToInt(static_cast<std::int64_t>(m_MoneyNeeded) - m_MoneyHolded);
}

SaveManager* NeedCurrency::Save()
{
    return SaveManager::Resolve(m_SaveManager);
}

void NeedCurrency::ShowRemaining()
{
    if (engine::Text* text = m_UpgradeGoldNb.Get())
        text->m_Text = std::to_string(GetRemCount());
}
