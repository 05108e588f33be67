/*
 * Reads and writes the player's progress in the scene's key-value store, one key per value, with
 * indexed or named values built from a prefix. Nothing is cached: each getter asks the store
 * again. Integer reads pass through ReadInt, which replaces missing or unreadable values with a
 * default and can hold the rest within a range. Only m_Unreadable is kept, the set of keys already
 * warned about, so that repeated reads do not flood the log.
 */
#include "game/core/SaveManager.h"

#include "engine/store/IKeyValueStore.h"

#include <limits>

namespace
{
// The store holds 32-bit counts; a hand-edited file at the top of the range must not overflow.
int Incremented(int _Value)
{
    // At 2147483647 the value stays as it is; adding one to it would be undefined behaviour for a
    // signed int.
    return _Value < std::numeric_limits<int>::max() ? _Value + 1 : _Value;
}
} // namespace

// Returns null after logging when there is no store, so callers test the result: reads fall back
// to their default and writes do nothing.
engine::IKeyValueStore* SaveManager::Store() const
{
    engine::IKeyValueStore* store = GetScene().GetStore();
    if (!store)
        engine::Log::Error(
            "SaveManager: the scene has no key-value store; progress is neither read nor kept.");
    return store;
}

int SaveManager::ReadInt(const std::string& _Key, int _Default) const
{
    engine::IKeyValueStore* store = Store();
    if (!store || !store->HasKey(_Key))
        return _Default;
    // A store gives the default for a value that is no 32-bit integer (a text, a fraction, a wider
    // number): two different defaults tell it from a stored number.
    constexpr int c_Low = std::numeric_limits<int>::min();
    constexpr int c_High = std::numeric_limits<int>::max();
    const int value = store->GetInt(_Key, c_Low);
    // A stored text gives back both defaults and is unreadable. A stored number equal to c_Low
    // gives c_Low twice, so the second call differs from c_High and the number is accepted.
    if (value != c_Low || store->GetInt(_Key, c_High) != c_High)
        return value;
    WarnUnreadable(_Key, std::to_string(_Default));
    return _Default;
}

// The default passes through the same range check as a stored number. Out-of-range values are
// replaced only in the result; the store keeps what it had.
int SaveManager::ReadInt(const std::string& _Key, int _Default, int _Min, int _Max) const
{
    const int stored = ReadInt(_Key, _Default);
    if (stored >= _Min && stored <= _Max)
        return stored;
    // insert reports true only for a new key, so the first bad read logs through ClampStored and
    // later ones give the same bound silently. A level stored as 0 reads as 1 each time.
    if (m_Unreadable.insert(_Key).second)
        return ClampStored(_Key, stored, _Min, _Max);
    return stored < _Min ? _Min : _Max;
}

void SaveManager::WarnUnreadable(const std::string& _Key, const std::string& _Used) const
{
    // Shares its set with the bounded ReadInt, so a key warned about by one is not reported again
    // by the other.
    if (!m_Unreadable.insert(_Key).second)
        return;
    engine::Log::Warning("The stored value " + _Key +
                         " is not one the game can read (of another type, or "
                         "out of range); " +
                         _Used + " is used instead.");
}

void SaveManager::WriteInt(const std::string& _Key, int _Value)
{
    if (engine::IKeyValueStore* store = Store())
        store->SetInt(_Key, _Value);
}

bool SaveManager::ReadFlag(const std::string& _Key) const
{
    // Only a stored 1 counts as set; a missing key, 0 or 2 reads as false.
    return ReadInt(_Key, 0) == 1;
}

int SaveManager::GetLevel() const
{
    // Days count from 1, so a fresh save is on day 1 and its first LevelUp stores 2.
    return ReadInt(c_LevelSaveKey, 1, 1, c_NoBound);
}

void SaveManager::LevelUp()
{
    WriteInt(c_LevelSaveKey, Incremented(GetLevel()));
}

int SaveManager::GetIncrementalStep(const std::string& _SaveKey, int _Last) const
{
    return ReadInt(_SaveKey, 0, 0, _Last);
}

void SaveManager::NextIncrementalStep(const std::string& _SaveKey)
{
    // Steps count from 0: a key never written reads as 0, and the first call stores 1.
    WriteInt(_SaveKey, Incremented(GetIncrementalStep(_SaveKey)));
}

bool SaveManager::IsCharaUnlocked(const std::string& _Name) const
{
    return ReadFlag(c_LuggageCharaUnlockedState + _Name);
}

void SaveManager::SetCharaUnlocked(const std::string& _Name)
{
    WriteInt(c_LuggageCharaUnlockedState + _Name, 1);
}

void SaveManager::SetCharaLocked(const std::string& _Name)
{
    // Writes 0 instead of removing the key; IsCharaUnlocked reads both as locked.
    WriteInt(c_LuggageCharaUnlockedState + _Name, 0);
}

std::string SaveManager::IsNewCheckUnlocked() const
{
    engine::IKeyValueStore* store = Store();
    if (!store || !store->HasKey(c_UnlockedCheckKey))
        return c_NoUnlockedCheck;
    // Two defaults that no text of the game equals tell a stored text from a value of another type.
    const std::string text = store->GetString(c_UnlockedCheckKey, "\x01");
    // The same two-default test as in ReadInt: a value of another type returns "\x01" and then
    // "\x02", while a stored text returns itself both times.
    if (text != "\x01" || store->GetString(c_UnlockedCheckKey, "\x02") != "\x02")
        return text;
    WarnUnreadable(c_UnlockedCheckKey, "\"" + c_NoUnlockedCheck + "\"");
    return c_NoUnlockedCheck;
}

void SaveManager::UnlockCheck(const std::string& _Chara)
{
    if (engine::IKeyValueStore* store = Store())
        store->SetString(c_UnlockedCheckKey, _Chara);
}

bool SaveManager::IsTutoCharaDone(const std::string& _Key) const
{
    return ReadFlag(c_TutoSaveKey + _Key);
}

void SaveManager::SetTutoCharaDone(const std::string& _Key)
{
    WriteInt(c_TutoSaveKey + _Key, 1);
}

int SaveManager::GetLineSpotNb(int _Index, int _Max) const
{
    // Each line has its own key, made from the prefix and its index. A line has at least 1 spot,
    // while its step below starts at 0.
    return ReadInt(c_NbRankInLineSaveKey + std::to_string(_Index), 1, 1, _Max);
}

void SaveManager::SetLineSpotNb(int _Index, int _Nb)
{
    WriteInt(c_NbRankInLineSaveKey + std::to_string(_Index), _Nb);
}

int SaveManager::GetLineStep(int _Index, int _Last) const
{
    return ReadInt(c_LineStepSaveKey + std::to_string(_Index), 0, 0, _Last);
}

void SaveManager::SetLineStep(int _Index, int _StepIndex)
{
    WriteInt(c_LineStepSaveKey + std::to_string(_Index), _StepIndex);
}

void SaveManager::SaveAirportLvl(int _Lvl)
{
    WriteInt(c_AirportLvlSaveKey, _Lvl);
}

int SaveManager::GetAirportLvl(int _Top) const
{
    // _Top is the caller's highest level, so a save from beyond it reads as that level.
    return ReadInt(c_AirportLvlSaveKey, 0, 0, _Top);
}

void SaveManager::SetGoldSpent(const std::string& _Key, int _Gold)
{
    WriteInt(c_GoldSpentSaveKey + _Key, _Gold);
}

int SaveManager::GetGoldSpent(const std::string& _Key) const
{
    // Read without a range, unlike the gold balance below, so the caller gets the stored number as
    // it stands.
    return ReadInt(c_GoldSpentSaveKey + _Key, 0);
}

int SaveManager::ClampStored(const std::string& _Key, int _Stored, int _Min, int _Max)
{
    // Logs on each call that changes the value; limiting it to one warning per key is up to the
    // caller. With a range of 1 to 4, a stored 9 gives 4.
    const int used = _Stored < _Min ? _Min : (_Stored > _Max ? _Max : _Stored);
    if (used != _Stored)
        engine::Log::Warning("The stored value " + _Key + " = " + std::to_string(_Stored) +
                             " is out of range; " + std::to_string(used) + " is used instead.");
    return used;
}

int SaveManager::GetGoldAmount() const
{
    // A negative balance reads as 0, and there is no upper limit.
    return ReadInt(c_GoldSaveKey, 0, 0, c_NoBound);
}

void SaveManager::SaveGoldAmount(int _Gold)
{
    WriteInt(c_GoldSaveKey, _Gold);
}
