/*
 * Checks a content folder in two passes and merges the results. The rules that span files run
 * first over the plain JSON, then each file is loaded by a library of its own. A load error that a
 * rule already names more precisely is dropped, repeats are removed by their full text, and the
 * rest is sorted by file. Run prints the list and turns it into an exit code.
 */
#include "ContentValidator.h"

#include "ContentDocuments.h"
#include "ContentRules.h"
#include "ContentTypeProbe.h"
#include "GaugeScaleRules.h"
#include "PolicePointRule.h"
#include "RuleShareRules.h"
#include "TutorialReachability.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace
{
constexpr std::string_view c_ScenesFolder = "scenes/";
// The scene the game loads each day.
const std::string c_GameScene = "Game";

// A fresh library per file: the loader stops at a file's first error and keeps what it has read, so
// each file gets a clean start and its own first error.
bool LoadOne(const engine::TypeRegistry& _Types, const std::filesystem::path& _Root,
             const ContentDocument& _Document, engine::ContentError& _Error)
{
    engine::ContentLibrary library(_Root, _Types);
    const nlohmann::json& json = _Document.m_Json;
    // ValidateScene takes the name without its folder: "scenes/Game" is passed on as "Game".
    if (_Document.m_Path.rfind(c_ScenesFolder, 0) == 0)
        return library.ValidateScene(_Document.m_Path.substr(c_ScenesFolder.size()), _Error);
    // A template is known by its top-level "entities". Everything else goes to LoadAsset, also a
    // file that is not JSON, since a discarded value is not an object.
    if (json.is_object() && json.contains("entities"))
        return static_cast<bool>(library.LoadTemplate(_Document.m_Path, _Error));
    return library.LoadAsset(_Document.m_Path, _Error) != nullptr;
}

// A record-level check of the loader ("m_Shapes of ... needs ...") that a rule names more precisely.
bool IsCoveredBy(const engine::ContentError& _Loaded, const std::vector<engine::ContentError>& _Rules)
{
    // An error that carries a JSON path already says where it is, so it is kept.
    if (!_Loaded.m_JsonPath.empty())
        return false;
    // The first word of the message: "m_Shapes of ... needs ..." gives "m_Shapes". Without a
    // space, find returns npos and the whole message is taken.
    const std::string field = _Loaded.m_Message.substr(0, _Loaded.m_Message.find(' '));
    if (field.rfind("m_", 0) != 0)
        return false;
    // Covered means the same file and a rule path that starts with the field, such as
    // "/m_Shapes/2" for "m_Shapes".
    return std::any_of(_Rules.begin(), _Rules.end(),
                       [&](const engine::ContentError& _Rule) {
                           return _Rule.m_File == _Loaded.m_File &&
                                  _Rule.m_JsonPath.rfind("/" + field, 0) == 0;
                       });
}
} // namespace

ContentValidator::ContentValidator(std::filesystem::path _Root) : m_Root(std::move(_Root)) {}

std::vector<engine::ContentError> ContentValidator::Validate()
{
    // Reset before the early return, so that an unreadable folder counts 0 files and not those of
    // an earlier call.
    m_FileCount = 0;
    ContentDocuments documents;
    engine::ContentError unreadable;
    if (!documents.Read(m_Root, unreadable))
        return {unreadable};
    engine::TypeRegistry types;
    RegisterGameTypes(types);

    // The rules must be complete before the files are loaded, because IsCoveredBy searches them
    // for each load error.
    std::vector<engine::ContentError> rules = ContentRules(types, documents).Check();
    const ContentTypeProbe probe(types);
    for (std::vector<engine::ContentError> more :
         {GaugeScaleRules(probe, documents).Check(), RuleShareRules(probe, documents).Check(),
          TutorialReachability(documents).Check(), PolicePointRule(documents).Check()})
        rules.insert(rules.end(), more.begin(), more.end());
    std::vector<engine::ContentError> problems;
    // A file that others name is reported once, however many name it.
    std::set<std::string> seen;
    for (const ContentDocument& document : documents.All())
    {
        ++m_FileCount;
        engine::ContentError error;
        if (LoadOne(types, m_Root, document, error) || IsCoveredBy(error, rules))
            continue;
        if (seen.insert(error.ToString()).second)
            problems.push_back(error);
    }
    // Find also gives none for a scene file that is not JSON. The loop above has then tried it
    // already, and an identical message is kept out by seen.
    if (!documents.Find(std::string(c_ScenesFolder) + c_GameScene))
    {
        // Read as the game would, so that the message is the game's own.
        engine::ContentError error;
        if (!engine::ContentLibrary(m_Root, types).ValidateScene(c_GameScene, error) &&
            seen.insert(error.ToString()).second)
            problems.push_back(error);
    }
    // The text is taken before the move, as the rule is empty of use afterwards.
    for (engine::ContentError& rule : rules)
        if (seen.insert(rule.ToString()).second)
            problems.push_back(std::move(rule));
    // The sort must be stable: within one file, load errors stay ahead of rule problems and each
    // group keeps its order.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const engine::ContentError& _A, const engine::ContentError& _B)
                     { return _A.m_File < _B.m_File; });
    return problems;
}

std::string ContentValidator::DefaultFolder()
{
    if (const char* env = std::getenv("BAGCHECK_CONTENT"))
        return env;
    return BAGCHECK_CONTENT_DIR;
}

int ContentValidator::Run(const std::string& _Folder, std::FILE* _Out)
{
    ContentValidator validator(_Folder);
    const std::vector<engine::ContentError> problems = validator.Validate();
    for (const engine::ContentError& problem : problems)
        std::fprintf(_Out, "%s\n", problem.ToString().c_str());
    if (problems.empty())
    {
        std::fprintf(_Out, "content %s: %d files, no problems\n", _Folder.c_str(), validator.GetFileCount());
        return c_Clean;
    }
    std::fprintf(_Out, "content %s: %d files, %zu problem%s\n", _Folder.c_str(), validator.GetFileCount(),
                 problems.size(), problems.size() == 1 ? "" : "s");
    return c_Problems;
}
