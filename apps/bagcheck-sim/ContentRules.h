#pragma once

#include "ContentDocuments.h"

#include "engine/content/Asset.h"
#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

// The game's own requirements of its data, beyond what each file's loader checks: the ones that span
// files (upgrade records, tutorial rules, airport levels) and the ones a record-level check stops at
// the first of. Read from the plain JSON, so that every broken place is named, even in a file the
// loader refuses.
class ContentRules
{
public:
    ContentRules(const engine::TypeRegistry& _Types, const ContentDocuments& _Documents);

    // Every requirement that is not met, in order of files.
    std::vector<engine::ContentError> Check();

private:
    // A file's entities by their full ids, as references inside the file name them.
    using IdMap = std::map<std::string, const nlohmann::json*>;

    void CheckAsset(const ContentDocument& _Document);
    void CheckKinds(const ContentDocument& _Document);
    void CheckTutorial(const ContentDocument& _Document);
    void CheckUpgrades();
    void CheckShapeKindExists();
    void CollectIds(const nlohmann::json& _Entities, const std::string& _Scope, IdMap& _Ids) const;
    void CheckEntities(const ContentDocument& _Document, const nlohmann::json& _Entities,
                       const std::string& _Path, const IdMap& _Ids);
    void CheckComponent(const ContentDocument& _Document, const nlohmann::json& _Component,
                        const std::string& _Path, const IdMap& _Ids);
    void CheckAirportLevels(const ContentDocument& _Document, const nlohmann::json& _Component,
                            const std::string& _Path);
    void CheckModelDetails(const ContentDocument& _Document, const nlohmann::json& _Component,
                           const std::string& _Path, const IdMap& _Ids);
    void CheckScanTextures(const ContentDocument& _Document, const nlohmann::json& _Component,
                           const std::string& _Path);
    void CheckListSize(const ContentDocument& _Document, const char* _Field, const std::string& _What);
    void CheckRange(const ContentDocument& _Document, const char* _Field);

    template <class T> bool IsAsset(const nlohmann::json& _Object) const;
    template <class T> bool IsComponent(const nlohmann::json& _Object) const;
    // The document an {"asset": path} value names; none for anything else.
    const ContentDocument* Referenced(const nlohmann::json& _Value) const;
    // How the game tells kinds apart: by their save key.
    static std::string KindKey(const ContentDocument& _Kind);
    void Report(const std::string& _File, const std::string& _Path, const std::string& _Message);

    const engine::TypeRegistry& m_Types;
    const ContentDocuments& m_Documents;
    // One made object per type name, to ask what a named type is.
    mutable std::map<std::string, std::unique_ptr<engine::Asset>, std::less<>> m_AssetSamples;
    mutable std::map<std::string, std::unique_ptr<engine::Component>, std::less<>> m_ComponentSamples;
    std::vector<engine::ContentError> m_Problems;
};
