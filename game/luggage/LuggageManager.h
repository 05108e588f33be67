#pragma once

#include "engine/content/Prefab.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/core/SingletonMB.h"
#include "game/luggage/RuleMap.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class GameManager;
class Luggage;
class LuggageChara;
class MistakeView;
class TutoData;

// Makes every piece of luggage of the day, hands them out to the passengers, and judges each verdict
// given on a conveyor belt.
class LuggageManager : public SingletonMB<LuggageManager>
{
public:
    enum class LuggageResult : std::int32_t
    {
        LUGGAGE_OK_SEND = 0,       // good luggage sent on: right
        LUGGAGE_NOTOK_SEND = 1,    // bad luggage sent on: wrong
        LUGGAGE_OK_NOTSEND = 2,    // good luggage refused: wrong
        LUGGAGE_NOTOK_NOTSEND = 3, // bad luggage refused: right
    };

    // The outcome of each verdict: luggage id, owner's passenger id, result.
    static inline engine::Event<int, int, LuggageResult> onLuggageSend;

    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    // The luggage of an ordinary day: at least one good and one bad piece, the others good or bad at
    // even odds; ids 0 .. _NbPNJ - 1 in order of making.
    void GenerateLuggage(int _NbPNJ);
    // The luggage of a tutorial day: one piece per passenger setup, with exactly the listed values.
    void GenerateSpecificLuggage(const TutoData& _Data);
    // A piece that passes every rule of the day.
    Luggage* CreateOkLuggage();
    // A piece made to fail one rule of the day drawn at random; the others are drawn freely.
    Luggage* CreateNonOkLuggage();

    // None for an id that was never made.
    Luggage* GetLuggage(int _Id);
    // Takes the next piece to give out of the list (at a random position, or the first); none when the
    // list is empty.
    Luggage* GetLuggage(bool _Randomly);
    // Only an int id or a bool picks an overload: anything else (a size, a pointer, a char) is refused
    // rather than silently turned into an id or into "take one".
    template <class T> Luggage* GetLuggage(T) = delete;
    // An empty map for an id that was never made.
    const RuleMap& GetLuggageChara(int _Id) const;

    // False when the kind is not among the day's rules, else that rule's verdict on the characteristic.
    bool IsCharaOk(const LuggageChara& _Chara) const;
    static bool IsCharaOk(const RuleMap& _Rules, const LuggageChara& _Chara);

    // Judges the luggage put on a belt (_ConveyorType true: the belt that sends luggage on), shows the
    // mistake screen when the player was wrong, and raises onLuggageSend.
    void CheckBagage(int _Index, bool _ConveyorType);
    // The avatar takes a piece: shown, under _Parent at the local offset and Euler angles (degrees).
    void PlaceLuggage(engine::Entity& _Parent, engine::Vec3 _PosOffset, engine::Vec3 _Rot, int _Id);
    // The avatar lets go of a piece: it leaves its parent where it is in the world.
    void PlayerDropLuggage(int _Index);

    std::size_t GetLuggageCount() const { return m_Luggages.size(); }
    std::size_t GetLuggagesToGiveCount() const { return m_LuggagesToGive.size(); }

    engine::Prefab m_LuggagePrefab;

private:
    GameManager* Game();
    MistakeView* Mistake();
    const RuleMap& Rules();
    const RuleMap& AllRules();
    // A new luggage object from the template; none (with one message logged) when it has no Luggage.
    Luggage* MakeLuggageObject();
    // Shared end of the three makers: id, model, characteristics, then hidden until a passenger has it.
    Luggage* Finish(Luggage& _Luggage, const engine::Prefab& _Model, const RuleMap& _Chara);
    Luggage* FindLuggage(int _Id) const;
    static void TakeModel(const LuggageChara& _Chara, engine::Prefab& _Model);

    std::map<int, engine::Handle<Luggage>> m_Luggages;
    std::vector<engine::Handle<Luggage>> m_LuggagesToGive;
    engine::Handle<GameManager> m_GameManager;
    engine::Handle<MistakeView> m_MistakeView;
};
