/*
 * Checks content JSON against rules the game's data has to meet beyond being well formed, and
 * returns the breaches as a list of problems with file, JSON path and message. Check visits each
 * document once, sending assets to the kind and tutorial checks and entity files to the component
 * checks, then runs two checks that need the whole content set. Types are recognised by making one
 * sample object per type name and casting it, and those samples are cached for later questions.
 * The documents must have been read before Check runs. Malformed or unresolved values are often
 * skipped here, so that a check speaks up only about what it can judge.
 */
#include "ContentRules.h"

#include "game/economy/AirportManager.h"
#include "game/economy/IncrementalData.h"
#include "game/luggage/LuggageColor.h"
#include "game/luggage/LuggageDestination.h"
#include "game/luggage/LuggageDetails.h"
#include "game/luggage/LuggageModel.h"
#include "game/luggage/LuggageShape.h"
#include "game/luggage/LuggageSize.h"
#include "game/luggage/LuggageWeight.h"
#include "game/stations/DisplayScanner.h"
#include "game/tutorial/TutoData.h"

#include <algorithm>
#include <typeinfo>

namespace
{
// Null means that the value is no object or lacks the key. A key holding JSON null still gives a
// pointer, so callers that care must test is_null themselves.
const nlohmann::json* Member(const nlohmann::json& _Object, const char* _Name)
{
    if (!_Object.is_object())
        return nullptr;
    const auto it = _Object.find(_Name);
    return it == _Object.end() ? nullptr : &*it;
}

// The pointer leads into the JSON value itself and is valid only as long as that document stays
// loaded and unchanged.
const std::string* Text(const nlohmann::json& _Object, const char* _Name)
{
    const nlohmann::json* value = Member(_Object, _Name);
    return value && value->is_string() ? &value->get_ref<const std::string&>() : nullptr;
}

// A missing field or one that is not an array counts as 0, so the size checks treat it like an
// empty list.
std::size_t ListSize(const nlohmann::json& _Object, const char* _Name)
{
    const nlohmann::json* value = Member(_Object, _Name);
    return value && value->is_array() ? value->size() : 0;
}

std::string Child(const std::string& _Path, const std::string& _Key)
{
    return _Path + "/" + _Key;
}

std::string Child(const std::string& _Path, std::size_t _Index)
{
    return _Path + "/" + std::to_string(_Index);
}

// List returns a reference, so its fallback has to outlive the call; a static array does, where a
// temporary would dangle.
const nlohmann::json& EmptyList()
{
    static const nlohmann::json s_Empty = nlohmann::json::array();
    return s_Empty;
}

const nlohmann::json& List(const nlohmann::json& _Object, const char* _Name)
{
    const nlohmann::json* value = Member(_Object, _Name);
    return value && value->is_array() ? *value : EmptyList();
}
} // namespace

ContentRules::ContentRules(const engine::TypeRegistry& _Types, const ContentDocuments& _Documents)
    : m_Types(_Types), m_Documents(_Documents)
{
}

std::vector<engine::ContentError> ContentRules::Check()
{
    // A second call starts from an empty list instead of repeating the earlier problems; the type
    // samples are kept.
    m_Problems.clear();
    for (const ContentDocument& document : m_Documents.All())
    {
        if (document.m_Json.is_discarded() || !document.m_Json.is_object())
            continue;
        // A top-level "type" marks an asset and wins over "entities" when a document has both.
        if (Member(document.m_Json, "type"))
            CheckAsset(document);
        else if (const nlohmann::json* entities = Member(document.m_Json, "entities"))
        {
            // The map is built anew for each document and completely filled before the walk, so a
            // reference may point to an entity that comes later in the same file.
            IdMap ids;
            CollectIds(*entities, "", ids);
            CheckEntities(document, *entities, "/entities", ids);
        }
    }
    CheckShapeKindExists();
    CheckUpgrades();
    return m_Problems;
}

// Answers whether the object's "type" names T or a type derived from it, by a dynamic_cast on a
// sample the registry makes. The first question about a name creates the sample and later ones
// reuse it.
template <class T> bool ContentRules::IsAsset(const nlohmann::json& _Object) const
{
    const std::string* type = Text(_Object, "type");
    if (!type)
        return false;
    auto sample = m_AssetSamples.find(*type);
    if (sample == m_AssetSamples.end())
    {
        const engine::TypeRegistry::AssetType* known = m_Types.FindAsset(*type);
        // An unknown name is cached as null too. The cast of null gives null, so such a type
        // simply matches no T.
        sample = m_AssetSamples.emplace(*type, known ? known->m_Make() : nullptr).first;
    }
    return dynamic_cast<const T*>(sample->second.get()) != nullptr;
}

// Works like IsAsset, with a separate cache, since component names are looked up in their own part
// of the registry.
template <class T> bool ContentRules::IsComponent(const nlohmann::json& _Object) const
{
    const std::string* type = Text(_Object, "type");
    if (!type)
        return false;
    auto sample = m_ComponentSamples.find(*type);
    if (sample == m_ComponentSamples.end())
    {
        const engine::TypeRegistry::ComponentType* known = m_Types.FindComponent(*type);
        sample = m_ComponentSamples.emplace(*type, known ? known->m_Make() : nullptr).first;
    }
    return dynamic_cast<const T*>(sample->second.get()) != nullptr;
}

// Expects a value like {"asset": "data/chara/Shape"}. Null covers three cases alike: no such text,
// no document at that path, or a document that is not JSON.
const ContentDocument* ContentRules::Referenced(const nlohmann::json& _Value) const
{
    const std::string* path = Text(_Value, "asset");
    return path ? m_Documents.Find(*path) : nullptr;
}

// The save key identifies a kind where it has one, so two documents sharing a key count as the
// same kind in the tutorial check. Without it the content path stands in.
std::string ContentRules::KindKey(const ContentDocument& _Kind)
{
    const std::string* key = Text(_Kind.m_Json, "m_SaveKey");
    return key ? *key : _Kind.m_Path;
}

void ContentRules::Report(const std::string& _File, const std::string& _Path, const std::string& _Message)
{
    m_Problems.push_back({_File, _Path, _Message});
}

void ContentRules::CheckAsset(const ContentDocument& _Document)
{
    CheckKinds(_Document);
    if (IsAsset<TutoData>(_Document.m_Json))
        CheckTutorial(_Document);
}

void ContentRules::CheckKinds(const ContentDocument& _Document)
{
    const nlohmann::json& kind = _Document.m_Json;
    if (IsAsset<LuggageShape>(kind))
    {
        const nlohmann::json* unlocked = Member(kind, "m_IsUnlockAtStart");
        // A missing field or a value that is not the boolean true fails as well.
        if (!unlocked || *unlocked != true)
            Report(_Document.m_File, "/m_IsUnlockAtStart",
                   "expected true: the shape kind must be unlocked from the start, every piece of luggage "
                   "takes its model from its shape");
        CheckListSize(_Document, "m_Shapes", "shapes");
    }
    if (IsAsset<LuggageColor>(kind))
        CheckListSize(_Document, "m_Colors", "colours");
    // These tests are not exclusive: a type that derives from several of the kinds gets each of
    // their checks.
    if (IsAsset<LuggageDestination>(kind))
        CheckListSize(_Document, "m_DestinationList", "destinations");
    if (IsAsset<LuggageSize>(kind))
        CheckRange(_Document, "m_SizeRange");
    if (IsAsset<LuggageWeight>(kind))
        CheckRange(_Document, "m_WeightRange");
}

void ContentRules::CheckListSize(const ContentDocument& _Document, const char* _Field,
                                 const std::string& _What)
{
    const std::size_t size = ListSize(_Document.m_Json, _Field);
    if (size < 2)
        Report(_Document.m_File, Child("", _Field),
               "expected at least two " + _What + ", found " + std::to_string(size) +
                   " (a passing or failing draw that avoids one needs another)");
}

void ContentRules::CheckRange(const ContentDocument& _Document, const char* _Field)
{
    // A range that is not two numbers is the loader's to report.
    const nlohmann::json* range = Member(_Document.m_Json, _Field);
    if (!range || !range->is_array() || range->size() != 2 || !(*range)[0].is_number() ||
        !(*range)[1].is_number())
        return;
    const double low = (*range)[0].get<double>();
    const double high = (*range)[1].get<double>();
    // Equal ends fail too: [3, 3] is reported, [3, 4] passes.
    if (!(low < high))
        Report(_Document.m_File, Child("", _Field),
               "expected [x, y] with x < y, found [" + (*range)[0].dump() + ", " + (*range)[1].dump() + "]");
}

// Compares the kinds of each setup with those of the day's rules in both directions, by KindKey.
// With rules A and B and a setup listing A and C, it reports that B is missing and that C is no
// rule. The order of the lists does not matter, and references that do not resolve are left out on
// both sides.
void ContentRules::CheckTutorial(const ContentDocument& _Document)
{
    const nlohmann::json& rules = List(_Document.m_Json, "m_DayRules");
    const nlohmann::json& setups = List(_Document.m_Json, "m_DayPnjSetup");
    for (std::size_t i = 0; i < setups.size(); ++i)
    {
        const std::string setupPath = Child(Child("/m_DayPnjSetup", i), "m_PnjLuggageChara");
        const nlohmann::json& listed = List(setups[i], "m_PnjLuggageChara");
        bool hasShape = false;
        // A kind that does not load is reported where it is named; the shape check then waits for it.
        bool allLoaded = true;
        std::vector<std::string> keys;
        for (const nlohmann::json& chara : listed)
        {
            const nlohmann::json* value = Member(chara, "m_Chara");
            const ContentDocument* kind = value ? Referenced(*value) : nullptr;
            // One unresolved entry clears the flag for the whole setup, since that entry might
            // have been the shape kind.
            allLoaded = allLoaded && kind;
            if (!kind)
                continue;
            keys.push_back(KindKey(*kind));
            hasShape = hasShape || IsAsset<LuggageShape>(kind->m_Json);
        }
        for (std::size_t r = 0; r < rules.size(); ++r)
        {
            const nlohmann::json* value = Member(rules[r], "m_Chara");
            const ContentDocument* kind = value ? Referenced(*value) : nullptr;
            if (!kind)
                continue;
            const std::string key = KindKey(*kind);
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                Report(_Document.m_File, setupPath,
                       "expected the day's rule " + key + " (m_DayRules/" + std::to_string(r) +
                           "): every setup lists every rule of its day");
        }
        // The reverse direction needs the keys of the rules, gathered with the same skipping of
        // unresolved references as above.
        std::vector<std::string> ruleKeys;
        for (const nlohmann::json& rule : rules)
            if (const nlohmann::json* value = Member(rule, "m_Chara"))
                if (const ContentDocument* kind = Referenced(*value))
                    ruleKeys.push_back(KindKey(*kind));
        for (const std::string& key : keys)
            if (std::find(ruleKeys.begin(), ruleKeys.end(), key) == ruleKeys.end())
                Report(_Document.m_File, setupPath,
                       "lists " + key +
                           ", expected only kinds among m_DayRules (the verdict reads each rule's "
                           "kind from the luggage)");
        // Only the first setup has to bring the shape. An empty list there is reported, because
        // nothing in it failed to load and no shape was found.
        if (i == 0 && allLoaded && !hasShape)
            Report(_Document.m_File, setupPath,
                   "expected the shape kind: the first setup must list it, the first luggage takes its model "
                   "from it");
    }
}

void ContentRules::CheckShapeKindExists()
{
    // Discarded or non-object documents need no filter here: they have no "type" text, so IsAsset
    // is false for them.
    for (const ContentDocument& document : m_Documents.All())
        if (IsAsset<LuggageShape>(document.m_Json))
            return;
    // No single file is at fault, so the problem is filed under the content root with an empty
    // path.
    Report(
        m_Documents.GetRoot().string(), "",
        "expected a data asset of type LuggageShape: every piece of luggage takes its model from its shape");
}

// Makes two passes: the first groups the upgrade records by key and by type name and reports
// shared keys, the second goes through the registered upgrade types and expects exactly one record
// for each.
void ContentRules::CheckUpgrades()
{
    std::map<std::string, const ContentDocument*> byKey;
    std::map<std::string, std::vector<const ContentDocument*>> byKind;
    for (const ContentDocument& document : m_Documents.All())
    {
        if (!IsAsset<IncrementalData>(document.m_Json))
            continue;
        // Text cannot be null here, as IsAsset is true only for an object whose "type" is a
        // string. Grouping comes before the key test, so a record without a key still counts for
        // its type.
        byKind[*Text(document.m_Json, "type")].push_back(&document);
        const std::string* key = Text(document.m_Json, "m_Key");
        if (!key)
            continue;
        // emplace keeps the first holder of a key. If three records share one, the second and
        // third are reported and both name the first.
        const auto [first, added] = byKey.emplace(*key, &document);
        if (!added)
            Report(document.m_File, "/m_Key",
                   "expected a key of its own: '" + *key + "' is the key of " + first->second->m_File +
                       " too, and each upgrade's step is stored under its key");
    }
    // The kinds are the registered upgrade types other than the plain record.
    for (const std::string& name : m_Types.AssetNames())
    {
        // A minimal object holding just the type name lets IsAsset judge a registered type that no
        // document may use.
        const nlohmann::json probe = {{"type", name}};
        // The order of the two tests matters: IsAsset puts the sample into the cache, and its true
        // result means the sample is not null, so typeid may dereference it. typeid compares the
        // exact type, where IsAsset would accept the base as well.
        if (!IsAsset<IncrementalData>(probe) || typeid(*m_AssetSamples[name]) == typeid(IncrementalData))
            continue;
        // Indexing adds an empty list for a type without records, which the next test then
        // reports.
        const auto& records = byKind[name];
        if (records.empty())
            Report(m_Documents.GetRoot().string(), "",
                   "expected one upgrade record of type " + name + ", found none");
        for (std::size_t i = 1; i < records.size(); ++i)
            Report(records[i]->m_File, "/type",
                   "expected one upgrade record of type " + name + ", and " + records[0]->m_File +
                       " is one already");
    }
}

// Maps each entity's id path to its JSON. An entity "a" with a child "b" gives "a" and "a/b".
void ContentRules::CollectIds(const nlohmann::json& _Entities, const std::string& _Scope, IdMap& _Ids) const
{
    if (!_Entities.is_array())
        return;
    for (const nlohmann::json& entity : _Entities)
    {
        // An entity without an id passes its parent's scope on unchanged: "b" inside a nameless
        // entity inside "a" is still "a/b".
        std::string scope = _Scope;
        if (const std::string* id = Text(entity, "id"))
        {
            scope = _Scope.empty() ? *id : _Scope + "/" + *id;
            // The map points into the document's JSON instead of copying it. When two entities
            // have the same path, the first one met stays.
            _Ids.emplace(scope, &entity);
        }
        CollectIds(List(entity, "children"), scope, _Ids);
    }
}

// Walks the tree depth first and builds the JSON path from list indexes as it goes, such as
// /entities/0/children/2/components/1, so a problem points at the exact component. The ids stay
// those of the whole document at every depth.
void ContentRules::CheckEntities(const ContentDocument& _Document, const nlohmann::json& _Entities,
                                 const std::string& _Path, const IdMap& _Ids)
{
    if (!_Entities.is_array())
        return;
    for (std::size_t i = 0; i < _Entities.size(); ++i)
    {
        const std::string entityPath = Child(_Path, i);
        const nlohmann::json& components = List(_Entities[i], "components");
        for (std::size_t c = 0; c < components.size(); ++c)
            CheckComponent(_Document, components[c], Child(Child(entityPath, "components"), c), _Ids);
        CheckEntities(_Document, List(_Entities[i], "children"), Child(entityPath, "children"), _Ids);
    }
}

void ContentRules::CheckComponent(const ContentDocument& _Document, const nlohmann::json& _Component,
                                  const std::string& _Path, const IdMap& _Ids)
{
    if (IsComponent<AirportManager>(_Component))
        CheckAirportLevels(_Document, _Component, _Path);
    if (IsComponent<LuggageModel>(_Component))
        CheckModelDetails(_Document, _Component, _Path, _Ids);
    if (IsComponent<DisplayScanner>(_Component))
        CheckScanTextures(_Document, _Component, _Path);
}

void ContentRules::CheckAirportLevels(const ContentDocument& _Document, const nlohmann::json& _Component,
                                      const std::string& _Path)
{
    const nlohmann::json& levels = List(_Component, "m_AirportLvls");
    if (levels.empty())
        Report(_Document.m_File, Child(_Path, "m_AirportLvls"), "expected at least one airport level");
    // Level 0 is the airport the game starts with; each later one shows the kind it unlocks.
    for (std::size_t i = 1; i < levels.size(); ++i)
    {
        const std::string path = Child(Child(Child(_Path, "m_AirportLvls"), i), "m_UnlockedCurrChara");
        const nlohmann::json* value = Member(levels[i], "m_UnlockedCurrChara");
        const ContentDocument* kind = value ? Referenced(*value) : nullptr;
        // Covers a missing field, a value without an asset path and a path that leads to no
        // readable document. The showcase test below needs the kind, hence the continue.
        if (!kind)
        {
            Report(_Document.m_File, path,
                   "expected {\"asset\": ...} naming the kind this level unlocks (every level from 1 on "
                   "unlocks one)");
            continue;
        }
        const nlohmann::json* showcase = Member(kind->m_Json, "m_UnlockablePrefab");
        // An explicit JSON null counts as no showcase, just like a missing field.
        if (!showcase || showcase->is_null())
            Report(_Document.m_File, path,
                   "expected a kind with a showcase: " + kind->m_Path + " has no m_UnlockablePrefab");
    }
}

// Follows each "ref" to its entity and compares the keys of the details found there. Keys "x",
// "y", "x" report entry 2 and name m_Details/0 as the other holder.
void ContentRules::CheckModelDetails(const ContentDocument& _Document, const nlohmann::json& _Component,
                                     const std::string& _Path, const IdMap& _Ids)
{
    const nlohmann::json& details = List(_Component, "m_Details");
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < details.size(); ++i)
    {
        const std::string* target = Text(details[i], "ref");
        const auto entity = target ? _Ids.find(*target) : _Ids.end();
        // A reference that matches no id path in this document has no key to compare, so it is
        // passed over.
        if (entity == _Ids.end())
            continue;
        // The reference takes the entity's first detail, as the loader fills it.
        const std::string* key = nullptr;
        for (const nlohmann::json& component : List(*entity->second, "components"))
            if (IsComponent<LuggageDetails>(component))
            {
                key = Text(component, "m_Key");
                // Stops at the first detail even when that one has no key text; the entry is then
                // skipped instead of taking a key from a later component.
                break;
            }
        if (!key)
            continue;
        const auto [first, added] = seen.emplace(*key, i);
        if (!added)
            Report(_Document.m_File, Child(Child(_Path, "m_Details"), i),
                   "expected a detail with a key of its own: '" + *key + "' is the key of m_Details/" +
                       std::to_string(first->second) + " too");
    }
}

void ContentRules::CheckScanTextures(const ContentDocument& _Document, const nlohmann::json& _Component,
                                     const std::string& _Path)
{
    const nlohmann::json& textures = List(_Component, "m_ScannerTextures");
    // Both lists are tested for each entry, so an entry lacking both gives two problems, each with
    // its own path.
    for (std::size_t i = 0; i < textures.size(); ++i)
        for (const char* field : {"m_GoodTextures", "m_BadTextures"})
            if (ListSize(textures[i], field) == 0)
                Report(_Document.m_File, Child(Child(Child(_Path, "m_ScannerTextures"), i), field),
                       "expected at least one picture");
}
