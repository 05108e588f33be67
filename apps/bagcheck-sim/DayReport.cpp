/*
 * Writes the current day as text: a line for the day, one for its rules and one for each piece of
 * luggage with its verdict. Everything is read from the game's manager instances, so the day must
 * be built before the call.
 */
#include "DayReport.h"

#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/LuggageManager.h"
#include "game/luggage/RuleCheck.h"
#include "game/tutorial/TutoData.h"

#include <string>

namespace
{
// Joins the entries as "key=text (value)", parted by commas; an empty map reads "none".
std::string Describe(const RuleMap& _Map)
{
    std::string text;
    for (const auto& [key, chara] : _Map)
        text += (text.empty() ? "" : ", ") + key + "=" + chara->GetStringValue() + " (" +
                std::to_string(chara->GetValue()) + ")";
    return text.empty() ? "none" : text;
}
} // namespace

void PrintDayReport(std::FILE* _Out)
{
    GameManager* game = GameManager::Instance();
    LuggageManager* luggage = LuggageManager::Instance();
    SaveManager* save = SaveManager::Instance();
    if (!game || !luggage || !save)
    {
        std::fprintf(_Out, "day report: the scene lacks its GameManager, LuggageManager or SaveManager\n");
        return;
    }
    const TutoData* tuto = game->GetCurrentTuto();
    // The joined tutorial text is a temporary that lives until the end of this statement, long
    // enough for fprintf to read its c_str().
    std::fprintf(_Out, "day %d%s\n", save->GetLevel(),
                 tuto ? (" (tutorial " + tuto->m_CharaKey + ")").c_str() : "");
    std::fprintf(_Out, "  rules: %s\n", Describe(game->GetRules()).c_str());
    for (int id = 0; id < static_cast<int>(luggage->GetLuggageCount()); ++id)
    {
        const Luggage* piece = luggage->GetLuggage(id);
        // An id without a piece is skipped, so the printed ids can have gaps.
        if (!piece)
            continue;
        const bool good = RuleCheck::PassesAll(game->GetRules(), piece->GetChara());
        std::fprintf(_Out, "  luggage %d %s: %s\n", id, good ? "good" : "bad ",
                     Describe(piece->GetChara()).c_str());
    }
}
