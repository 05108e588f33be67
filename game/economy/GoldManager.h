#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/SingletonMB.h"

#include <cstdint>

class SaveManager;
class TopView;

// The gold balance: kept in the stored progress and on the top bar, and what one passenger earns.
class GoldManager : public SingletonMB<GoldManager>
{
public:
    // The new balance after every change, so that what shows a price can say whether it is affordable
    // now (coins of the last verdict land after the upgrade panel has opened).
    static inline engine::Event<int> onGoldChanged;

    // Reads the stored balance. Done at creation, every object of the scene being built by then, so
    // that the upgrade buttons of the first phase already see the balance.
    void Awake() override;

    // Gold for one passenger: the airport's multiplier and base price times both multipliers.
    int CalculateEarning(float _PNJMultiplier, float _LineMultiplier) const;
    // The arithmetic of CalculateEarning, in single precision, truncated toward zero.
    static int Earning(float _AirportMultiplier, int _BasePrice, float _PNJMultiplier, float _LineMultiplier);
    // Compared in 64 bits, so that no price overflows the test.
    bool CanBuy(std::int64_t _ObjValue) const;
    // Negative to spend. Callers decide whether a spending is allowed; the balance stops at the limits
    // of its 32 bits rather than wrapping round.
    void ChangeGoldAmount(int _ToAdd);
    // An earning whose coins are yet to come: stored at once in the balance, so that a restart
    // mid-stream loses none of it, while m_CurrentGold grows by each coin as it is received.
    void ExpectEarning(int _Amount);
    void ReceiveEarning(int _Coin);
    int GetGoldAmount() const { return m_CurrentGold; }
    // The balance as stored: with the earnings whose coins are still to come.
    int GetKeptGold() const;

    int m_CurrentGold = 0;
    engine::Handle<TopView> m_TopView;
    engine::Handle<SaveManager> m_SaveManager;

private:
    void ShowGold();
    void Save();

    // Gold earned whose coins have not come yet; part of the stored balance.
    int m_Expected = 0;
};
