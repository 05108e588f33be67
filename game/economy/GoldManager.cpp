/*
 * Keeps two amounts apart: the balance that can be spent, and earnings whose coins are still on
 * their way. What is stored is their sum. ChangeGoldAmount and ExpectEarning alter that sum and so
 * write it, while ReceiveEarning only moves gold from one part to the other and writes nothing.
 */
#include "game/economy/GoldManager.h"

#include "engine/math/Math.h"
#include "game/core/SaveManager.h"
#include "game/economy/AirportManager.h"
#include "game/ui/TopView.h"

#include <algorithm>

void GoldManager::Awake()
{
    m_TopView = TopView::Instance();
    m_SaveManager = SaveManager::Instance();
    // The stored amount includes coins that had not arrived at the last save, so after a restart
    // they can be spent at once and m_Expected starts again from 0.
    m_CurrentGold = m_SaveManager ? m_SaveManager->GetGoldAmount() : 0;
    ShowGold();
}

int GoldManager::CalculateEarning(float _PNJMultiplier, float _LineMultiplier) const
{
    // Without an airport there is no base price: nothing is earned.
    const AirportManager* airport = AirportManager::Instance();
    if (!airport)
        return 0;
    return Earning(airport->GetCurrentMultiplier(), airport->GetLuggageBasePrice(), _PNJMultiplier,
                   _LineMultiplier);
}

int GoldManager::Earning(float _AirportMultiplier, int _BasePrice, float _PNJMultiplier,
                         float _LineMultiplier)
{
    // For example, an airport multiplier of 1.5, a base price of 5 and passenger and line
    // multipliers of 1.5 and 1 give 11.25, which pays 11.
    const float earning =
        _AirportMultiplier * ((static_cast<float>(_BasePrice) * _PNJMultiplier) * _LineMultiplier);
    return engine::Math::TruncateToInt(earning);
}

bool GoldManager::CanBuy(std::int64_t _ObjValue) const
{
    return static_cast<std::int64_t>(m_CurrentGold) >= _ObjValue;
}

void GoldManager::ChangeGoldAmount(int _ToAdd)
{
    // Widened before the addition, since a sum past the int range would overflow before it could
    // be clamped. The new balance is stored and shown before listeners hear of it.
    m_CurrentGold = engine::Math::ClampToInt(static_cast<std::int64_t>(m_CurrentGold) + _ToAdd);
    Save();
    ShowGold();
    onGoldChanged.Raise(m_CurrentGold);
}

void GoldManager::ExpectEarning(int _Amount)
{
    // A negative amount would lower the stored gold, so only real earnings count.
    if (_Amount <= 0)
        return;
    m_Expected = engine::Math::ClampToInt(static_cast<std::int64_t>(m_Expected) + _Amount);
    Save();
}

void GoldManager::ReceiveEarning(int _Coin)
{
    // Stored already with its earning: only the balance in play and on the top bar move.
    m_Expected = std::max(m_Expected - _Coin, 0);
    // With 10 expected, a coin of 3 leaves 7 expected and adds 3 here, so GetKeptGold stays the
    // same. This holds only for coins announced through ExpectEarning first.
    m_CurrentGold = engine::Math::ClampToInt(static_cast<std::int64_t>(m_CurrentGold) + _Coin);
    ShowGold();
    onGoldChanged.Raise(m_CurrentGold);
}

int GoldManager::GetKeptGold() const
{
    return engine::Math::ClampToInt(static_cast<std::int64_t>(m_CurrentGold) + m_Expected);
}

void GoldManager::Save()
{
    if (SaveManager* save = SaveManager::Resolve(m_SaveManager))
        save->SaveGoldAmount(GetKeptGold());
}

void GoldManager::ShowGold()
{
    if (TopView* view = TopView::Resolve(m_TopView))
        view->SetGold(m_CurrentGold);
}
