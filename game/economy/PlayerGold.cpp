/*
 * Moves gold in shares, earnings into the balance and payments from the balance into a paid zone,
 * and launches a flying coin for each share. GetCurrency and SendCurrency start routines that cut
 * the amount with SplitCoins and wait m_AnimDelay after each share. The gold changes hands as the
 * coin is launched, so MoveCurrency is only for show and a lost coin costs nothing. Earnings may
 * overlap, but only one payment runs at a time.
 */
#include "game/economy/PlayerGold.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/store/StoreScope.h"
#include "game/economy/GoldManager.h"
#include "game/economy/NeedCurrency.h"

#include <algorithm>

void PlayerGold::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Coin", m_Coin);
    _Visitor.Field("m_NbCoinMax", m_NbCoinMax);
    _Visitor.Field("m_TargetTr", m_TargetTr);
    _Visitor.Field("m_AnimDuration", m_AnimDuration);
    _Visitor.Field("m_AnimCurve", m_AnimCurve);
    _Visitor.Field("m_AnimHeight", m_AnimHeight);
    _Visitor.Field("m_AnimHeightCurve", m_AnimHeightCurve);
    _Visitor.Field("m_AnimScaleFactor", m_AnimScaleFactor);
    _Visitor.Field("m_AnimDelay", m_AnimDelay);
}

void PlayerGold::Awake()
{
    m_GoldManager = GoldManager::Instance();
}

std::vector<int> PlayerGold::SplitCoins(int _Total, int _NbCoinMax)
{
    std::vector<int> coins;
    if (_Total <= 0)
        return coins;
    // A count below 1 would divide by zero: the whole total then goes in one coin.
    const int most = std::max(_NbCoinMax, 1);
    // Small totals become coins of 1: a total of 3 with a limit of 5 gives three coins.
    if (_Total <= most)
        return std::vector<int>(static_cast<std::size_t>(_Total), 1);
    // A total of 23 with a limit of 5 gives five coins of 4 and one of 3. The shares add up to the
    // total, and the remainder can make one coin more than the limit.
    coins.assign(static_cast<std::size_t>(most), _Total / most);
    if (const int remainder = _Total % most; remainder > 0)
        coins.push_back(remainder);
    return coins;
}

void PlayerGold::GetCurrency(int _Amount, engine::Entity* _Origin)
{
    StartRoutine(GetCurrencyCoroutine(_Amount, _Origin));
}

void PlayerGold::SendCurrency(NeedCurrency& _CurrencyNeeded)
{
    // A second request is ignored while a payment runs, even for another zone; call
    // StopGiveCurrency first to change zones.
    if (IsGivingCurrency())
        return;
    m_GiveCurrencyCoroutine = StartRoutine(GiveCurrencyCoroutine(&_CurrencyNeeded));
}

void PlayerGold::StopGiveCurrency()
{
    // Shares already handed over stay paid. The routine waits only after a share has been both
    // given and charged, so a stop during the wait leaves zone and balance in agreement.
    if (IsGivingCurrency())
        StopRoutine(m_GiveCurrencyCoroutine);
    m_GiveCurrencyCoroutine = {};
}

engine::Routine PlayerGold::GetCurrencyCoroutine(int _Amount, engine::Handle<engine::Entity> _Origin)
{
    // The whole earning is stored now; the balance shown still runs up coin by coin.
    if (GoldManager* gold = Gold())
        gold->ExpectEarning(_Amount);
    // An amount of 0 or less gives no shares, and ExpectEarning ignores it too, so nothing happens
    // at all.
    for (const int value : SplitCoins(_Amount, m_NbCoinMax))
    {
        if (GoldManager* gold = Gold())
            gold->ReceiveEarning(value);
        // The origin may be removed while coins are still coming; the rest then start from the
        // anchor.
        const engine::Entity* origin = _Origin.Get();
        LaunchCoin((origin ? *origin : Anchor()).GetPosition(), &Anchor());
        co_await engine::WaitForSeconds{m_AnimDelay};
    }
}

engine::Routine PlayerGold::GiveCurrencyCoroutine(engine::Handle<NeedCurrency> _CurrencyNeeded)
{
    GoldManager* gold = Gold();
    const NeedCurrency* zone = _CurrencyNeeded.Get();
    // A balance of 30 with 12 missing pays 12, and a zone already paid gets nothing. Only the
    // balance in play counts, not earnings whose coins are still to come.
    const int total = gold && zone ? std::min(gold->m_CurrentGold, zone->GetRemCount()) : 0;
    for (const int value : SplitCoins(total, m_NbCoinMax))
    {
        // Looked up again for each share, because during the wait the zone may be removed or the
        // gold spent elsewhere. The payment ends as soon as the balance no longer covers a share.
        gold = Gold();
        NeedCurrency* target = _CurrencyNeeded.Get();
        if (!gold || !target || gold->m_CurrentGold < value)
            break;
        {
            // The zone hears of the coin (and may report itself paid) before the balance goes down;
            // both are stored as one.
            const engine::StoreScope scope(GetScene().GetStore());
            target->GiveCurrency(value);
            gold->ChangeGoldAmount(-value);
        }
        LaunchCoin(Anchor().GetPosition(), &target->GetEntity());
        co_await engine::WaitForSeconds{m_AnimDelay};
    }
    // Forgets the finished routine, so that the next SendCurrency is not taken for a second
    // request.
    m_GiveCurrencyCoroutine = {};
}

engine::Routine PlayerGold::MoveCurrency(engine::Handle<engine::Entity> _Currency,
                                         engine::Handle<engine::Entity> _ToPos)
{
    engine::Entity* coin = _Currency.Get();
    if (!coin)
        co_return;
    const engine::Vec3 from = coin->GetPosition();
    // The size is scaled from this starting value in every frame, so that the changes do not build
    // up.
    const engine::Vec3 baseSize = coin->GetLocalScale();
    // A target removed during the flight keeps the coin on course for where it was last.
    engine::Vec3 to = _ToPos ? _ToPos->GetPosition() : from;
    float t = 0.f;
    while (true)
    {
        // Progress from 0 to 1: a duration of 0.5 s and frames of 0.125 s add 0.25 each, four
        // frames in all. A duration of 0 or less ends the flight at once instead of dividing by
        // zero.
        t = m_AnimDuration > 0.f ? t + GetScene().GetTime().GetDeltaTime() / m_AnimDuration : 1.f;
        // The last frame can carry t past 1 and a curve may leave the range, so the results are
        // clamped to keep the coin between start and target.
        const float p = engine::Math::Clamp01(m_AnimCurve.Evaluate(t));
        const float h = engine::Math::Clamp01(m_AnimHeightCurve.Evaluate(t));
        if (const engine::Entity* target = _ToPos.Get())
            to = target->GetPosition();
        // Fetched again in each round, as the coin may have been destroyed during the wait for the
        // frame.
        coin = _Currency.Get();
        if (!coin)
            co_return;
        coin->SetPosition(from + (to - from) * p + engine::Vec3(0.f, m_AnimHeight * h, 0.f));
        // The size follows the height curve: a factor of 1.5 gives 1.25 times the size at h = 0.5
        // and the original size at h = 0.
        coin->SetLocalScale(baseSize * (1.f + (m_AnimScaleFactor - 1.f) * h));
        co_await engine::NextFrame{};
        // Tested after the wait, so that the coin stays for one frame at its final position before
        // it is removed.
        if (t >= 1.f)
            break;
    }
    if (engine::Entity* landed = _Currency.Get())
        landed->Destroy();
}

GoldManager* PlayerGold::Gold()
{
    return GoldManager::Resolve(m_GoldManager);
}

engine::Entity& PlayerGold::Anchor() const
{
    // Coins leave from and arrive at this entity itself when no target is linked.
    engine::Entity* anchor = m_TargetTr.Get();
    return anchor ? *anchor : GetEntity();
}

void PlayerGold::LaunchCoin(engine::Vec3 _From, engine::Handle<engine::Entity> _To)
{
    // Without a coin template only the animation is missing; the callers move the gold themselves.
    if (!m_Coin)
        return;
    engine::Entity* coin = m_Coin.Instantiate(GetScene(), _From, engine::Quat(1.f, 0.f, 0.f, 0.f));
    if (!coin)
        return;
    // Raised before the flight starts, while the coin is still at its starting point and size.
    onCoinLaunched.Raise(*coin);
    StartRoutine(MoveCurrency(coin, _To));
}
