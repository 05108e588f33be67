#pragma once

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace engine
{
class Entity;
class FieldVisitor;
} // namespace engine

class GoldManager;
class NeedCurrency;

// The avatar's coins: every gain or payment becomes a stream of coins flying in an arc between the
// avatar and a station or a paid zone, and the balance moves coin by coin as each one leaves.
class PlayerGold : public engine::Component
{
public:
    // Raised for each coin as it is made, a root of the scene.
    static inline engine::Event<engine::Entity&> onCoinLaunched;

    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    // The values of the coins a total is divided into; they add up to the total, and a total of 0 or
    // less gives none. A largest count below 1 counts as 1.
    static std::vector<int> SplitCoins(int _Total, int _NbCoinMax);

    // One earning stream from _Origin (none: from the avatar's anchor); streams may overlap.
    void GetCurrency(int _Amount, engine::Entity* _Origin);
    // Pays into the zone unless a payment is already under way.
    void SendCurrency(NeedCurrency& _CurrencyNeeded);
    // Coins already given stay given; coins in the air land.
    void StopGiveCurrency();
    bool IsGivingCurrency() const { return m_GiveCurrencyCoroutine.IsRunning(); }

    // The balance rises before each coin flies to the anchor.
    engine::Routine GetCurrencyCoroutine(int _Amount, engine::Handle<engine::Entity> _Origin);
    // The total is fixed at the start: what the zone misses, at most the balance. The stream ends early
    // if spending elsewhere leaves less than the next coin.
    engine::Routine GiveCurrencyCoroutine(engine::Handle<NeedCurrency> _CurrencyNeeded);
    // The flight of one coin towards a target that may move; the coin is destroyed the frame after it
    // arrives.
    engine::Routine MoveCurrency(engine::Handle<engine::Entity> _Currency,
                                 engine::Handle<engine::Entity> _ToPos);

    engine::Prefab m_Coin;
    int m_NbCoinMax = 10;
    engine::Handle<engine::Entity> m_TargetTr; // where earned coins land and paid coins start
    float m_AnimDuration = 0.4f;
    engine::AnimationCurve m_AnimCurve;       // progress along the line, over the flight's time
    float m_AnimHeight = 1.f;                 // world units at the top of the arc
    engine::AnimationCurve m_AnimHeightCurve; // arc height and growth, over the flight's time
    float m_AnimScaleFactor = 1.f;            // coin size where the height curve reaches 1
    float m_AnimDelay = 0.05f;                // seconds between two coins of a stream
    engine::Handle<GoldManager> m_GoldManager;
    engine::RoutineHandle m_GiveCurrencyCoroutine;

private:
    GoldManager* Gold();
    engine::Entity& Anchor() const;
    // A coin at _From flying to _To; none without a coin template.
    void LaunchCoin(engine::Vec3 _From, engine::Handle<engine::Entity> _To);
};
