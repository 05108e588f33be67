#pragma once

#include "engine/content/Asset.h"
#include "engine/content/BuildContext.h"
#include "engine/content/ContentError.h"
#include "engine/content/IResources.h"
#include "engine/content/Prefab.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{

// The authored content under one folder: scenes (scenes/<Name>.json), templates and data assets, each
// addressed by its path inside the folder without ".json". Files are read once and kept; a broken file
// stops its load with one ContentError naming the file, the JSON path and what was expected.
class ContentLibrary : public IResources
{
public:
    // The resource folders live under this folder of the content.
    static constexpr std::string_view c_ResourcesFolder = "resources";

    ContentLibrary(std::filesystem::path _Root, const TypeRegistry& _Types);
    ~ContentLibrary() override;
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    const std::filesystem::path& GetRoot() const { return m_Root; }
    const TypeRegistry& GetTypes() const { return m_Types; }

    // A content path stays inside the folder: relative, no "..", no backslash, no empty part, no control
    // character.
    static bool IsSafePath(std::string_view _Path, std::string& _Why);
    // A safe path whose file exists. Checked where one file names another, so that a bad path is reported
    // where it was written rather than in the file it fails to name.
    bool CanRead(std::string_view _Path, std::string& _Why) const;
    // True while the asset is being read (a reference to it now would close a cycle); _Chain then reads
    // "data/A -> data/B -> data/A".
    bool IsLoadingAsset(std::string_view _Path, std::string& _Chain) const;

    std::shared_ptr<const Asset> LoadAsset(std::string_view _Path, ContentError& _Error);
    template <class T> AssetRef<T> LoadAsset(std::string_view _Path, ContentError& _Error)
    {
        auto asset = LoadAsset(_Path, _Error);
        auto typed = std::dynamic_pointer_cast<const T>(asset);
        if (asset && !typed)
            _Error = {FileOf(_Path), "/type", "expected an asset of type " + TypeNameOf<T>()};
        return typed;
    }
    Prefab LoadTemplate(std::string_view _Path, ContentError& _Error);

    // Every asset of type T in a folder and its sub-folders, in order of their paths; assets of other
    // types are passed over. On failure (a missing folder, a broken asset) empty, with _Error set.
    template <class T> std::vector<AssetRef<T>> LoadAll(std::string_view _Folder, ContentError& _Error)
    {
        std::vector<AssetRef<T>> typed;
        for (const auto& asset : LoadAllAssets(_Folder, _Error))
            if (auto each = std::dynamic_pointer_cast<const T>(asset))
                typed.push_back(each);
        return typed;
    }
    std::vector<std::shared_ptr<const Asset>> LoadAllAssets(std::string_view _Folder, ContentError& _Error);
    // Every asset of resources/<_Folder>; a folder that cannot be read logs its error and gives none.
    std::vector<std::shared_ptr<const Asset>> LoadAll(std::string_view _Folder) override;

    // Builds scenes/<_Name> into the scene (which the caller has emptied). On failure nothing of it is
    // left and nothing of it awoke.
    bool BuildScene(Scene& _Scene, const std::string& _Name, ContentError& _Error);
    // A builder for Scene::SetBuilder: logs the error of a failed load and keeps it for the caller.
    Scene::Builder MakeSceneBuilder();
    // Checks scenes/<_Name> as BuildScene would build it, in a scene of its own that never comes to life:
    // for tools that report on content without playing it.
    bool ValidateScene(const std::string& _Name, ContentError& _Error);
    const std::optional<ContentError>& GetLastError() const { return m_LastError; }

    // Used by Prefab::Instantiate.
    Entity* Instantiate(const TemplateData& _Template, Scene& _Scene, Entity* _Parent, ContentError& _Error);
    // An instance of a template inside another build (a template node of a scene or of a template): its ids
    // stay its own, its {"scene": id} references are handed to the outer build, which fills them with its
    // own. None (with the error kept by _Outer) when it cannot be built.
    Entity* BuildInstance(const TemplateData& _Template, Entity* _Parent, BuildContext& _Outer);

    // The file of a content path, as errors name it.
    const std::string& FileOf(std::string_view _Path) const;

private:
    const nlohmann::json* LoadJson(std::string_view _Path, ContentError& _Error);
    // Every record of the resource folders, which play reads later: a record refused then would leave the
    // game playing without it, so a scene load refuses it first.
    bool LoadResources(ContentError& _Error);
    bool ValidateTemplate(const TemplateData& _Template, ContentError& _Error);

    // The containers of finished builds, emptied but with their room kept: building the same template
    // again then allocates nothing for them.
    struct Storage
    {
        std::unordered_map<std::string, Handle<Entity>> m_Ids;
        std::vector<PendingReference> m_References;
        std::vector<std::string_view> m_Templates;
        std::vector<AskedField> m_AskedFields;
    };
    // Lends a build the room of an earlier one for as long as the loan lives; a build inside another
    // gets its own.
    class Loan
    {
    public:
        Loan(ContentLibrary& _Library, BuildContext& _Context);
        ~Loan();
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;

    private:
        ContentLibrary& m_Library;
        BuildContext& m_Context;
    };

    std::filesystem::path m_Root;
    const TypeRegistry& m_Types;
    std::map<std::string, nlohmann::json, std::less<>> m_Documents;
    std::map<std::string, std::shared_ptr<const Asset>, std::less<>> m_Assets;
    std::map<std::string, std::shared_ptr<TemplateData>, std::less<>> m_Templates;
    std::vector<std::string> m_AssetsLoading;                        // outermost first
    mutable std::map<std::string, std::string, std::less<>> m_Files; // FileOf's answers
    std::vector<Storage> m_Storage;                                  // not lent at the moment
    std::optional<ContentError> m_LastError;
};

} // namespace engine
