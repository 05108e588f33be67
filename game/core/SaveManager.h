#pragma once

#include "game/core/SingletonMB.h"

#include <limits>
#include <set>
#include <string>

namespace engine
{
class IKeyValueStore;
}

// The one door to the persistent key-value store: every piece of progress is one entry, read and
// written only through these operations. Nothing is kept here between calls.
class SaveManager : public SingletonMB<SaveManager>
{
public:
    static inline const std::string c_LevelSaveKey = "Level";
    static inline const std::string c_TutoSaveKey = "Tuto_";
    static inline const std::string c_UnlockedCheckKey = "UnlockedCheck";
    static inline const std::string c_GoldSaveKey = "Gold";
    static inline const std::string c_NbRankInLineSaveKey = "NbRankInLine_";
    static inline const std::string c_LineStepSaveKey = "LineStep_";
    static inline const std::string c_AirportLvlSaveKey = "AirportLvl";
    static inline const std::string c_GoldSpentSaveKey = "GoldSpent_";
    static inline const std::string c_LuggageCharaUnlockedState = "Chara_";
    // What "UnlockedCheck" reads as when no hand-over was ever stored.
    static inline const std::string c_NoUnlockedCheck = "none";

    // Every count is read within its bounds: a value outside them only comes from altered data, and the
    // nearest bound is used with one warning per key. The bounds the store cannot know (how many steps or
    // places the content has) are the caller's.
    static constexpr int c_NoBound = std::numeric_limits<int>::max();

    // From 1.
    int GetLevel() const;
    void LevelUp();

    int GetIncrementalStep(const std::string& _SaveKey, int _Last = c_NoBound) const;
    void NextIncrementalStep(const std::string& _SaveKey);

    // _Name is a kind's whole save key ("Chara_Weapon"), so the stored key carries the prefix twice.
    bool IsCharaUnlocked(const std::string& _Name) const;
    void SetCharaUnlocked(const std::string& _Name);
    // Writes 0: the kind reads as not unlocked, the key staying.
    void SetCharaLocked(const std::string& _Name);

    std::string IsNewCheckUnlocked() const;
    void UnlockCheck(const std::string& _Chara);

    bool IsTutoCharaDone(const std::string& _Key) const;
    void SetTutoCharaDone(const std::string& _Key);

    // From 1.
    int GetLineSpotNb(int _Index, int _Max = c_NoBound) const;
    void SetLineSpotNb(int _Index, int _Nb);
    int GetLineStep(int _Index, int _Last = c_NoBound) const;
    void SetLineStep(int _Index, int _StepIndex);

    void SaveAirportLvl(int _Lvl);
    int GetAirportLvl(int _Top = c_NoBound) const;

    void SetGoldSpent(const std::string& _Key, int _Gold);
    int GetGoldSpent(const std::string& _Key) const;

    // From 0: spending never goes below it.
    int GetGoldAmount() const;
    void SaveGoldAmount(int _Gold);

    // _Stored held within [_Min, _Max], with a warning naming the key and both values when it was not.
    static int ClampStored(const std::string& _Key, int _Stored, int _Min, int _Max);

private:
    engine::IKeyValueStore* Store() const;
    int ReadInt(const std::string& _Key, int _Default) const;
    int ReadInt(const std::string& _Key, int _Default, int _Min, int _Max) const;
    void WriteInt(const std::string& _Key, int _Value);
    // A flag reads as set only when present and equal to 1.
    bool ReadFlag(const std::string& _Key) const;
    // One warning per key whose stored value reads as something else than what is stored.
    void WarnUnreadable(const std::string& _Key, const std::string& _Used) const;

    // The keys already warned of (unreadable or out of bounds), so that a value read often is reported once.
    mutable std::set<std::string> m_Unreadable;
};
