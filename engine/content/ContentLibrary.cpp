/*
 * Turns content paths into parsed JSON, and that JSON into shared assets, templates, entity trees
 * and whole scenes. Documents, assets and templates that loaded well are cached by path and serve
 * later requests. Builds run through a BuildContext, which gathers ids, pending references and the
 * first error, while an EntityBuilder makes the entities first and fills the references
 * afterwards. Work on a caller's scene sits between BeginBuild and EndBuild, and the entities of a
 * failed build are discarded. Since building one file may load or build another, nested builds
 * each borrow working containers from a common stock.
 */
#include "engine/content/ContentLibrary.h"

#include "engine/content/EntityBuilder.h"
#include "engine/content/JsonReader.h"
#include "engine/content/TemplateData.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace engine
{

namespace
{
// Starting points of the JSON paths in error messages, written out because the builder is handed
// the list or the root entity directly rather than the whole document.
constexpr std::string_view c_EntitiesPath = "/entities";
// A template's one root entity.
constexpr std::string_view c_TemplateRootPath = "/entities/0";

// Records where and why a text is not JSON, without exceptions.
struct SyntaxErrorFinder
{
    // Characters the parser had read when it failed, the offending one included.
    std::size_t m_Position = 0;
    std::string m_Message;

    // The value and structure call-backs accept everything, so that the parser runs on until it
    // meets the syntax error.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(nlohmann::json::number_integer_t) { return true; }
    bool number_unsigned(nlohmann::json::number_unsigned_t) { return true; }
    bool number_float(nlohmann::json::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(nlohmann::json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(std::string&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    // Returning false ends the parse, so the position and message kept are those of the first
    // error.
    bool parse_error(std::size_t _Position, const std::string&, const nlohmann::detail::exception& _Error)
    {
        m_Position = _Position;
        m_Message = _Error.what();
        // Drop the library's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
        if (const std::size_t colon = m_Message.find(": "); colon != std::string::npos)
            m_Message = m_Message.substr(colon + 2);
        return false;
    }
};

std::string LineAndColumn(const std::string& _Text, std::size_t _Position)
{
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < _Position && i < _Text.size(); ++i)
    {
        if (_Text[i] == '\n')
        {
            ++line;
            column = 1;
        }
        else
            ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// A symbolic link may lead a safe-looking path out of the folder, so a file is judged by where it really
// is. A file that cannot be resolved is let through: its read fails and says so.
bool StaysInside(const std::filesystem::path& _Root, const std::string& _File, std::string& _Why)
{
    std::error_code code;
    // The root is resolved as well as the file: a root that is itself a link, or is given relative
    // to the working folder, would otherwise not match the resolved path of its own files.
    const std::filesystem::path root = std::filesystem::weakly_canonical(_Root, code);
    if (code)
        return true;
    const std::filesystem::path real = std::filesystem::weakly_canonical(_File, code);
    if (code)
        return true;
    // A file in the root's folder "data" gives a relative path starting with "data"; one outside
    // starts with "..". An empty result means that no relative path exists, as between two drives.
    const std::filesystem::path inside = real.lexically_relative(root);
    if (!inside.empty() && *inside.begin() != "..")
        return true;
    _Why = "a symbolic link leads it outside the content folder, to " + real.string();
    return false;
}

// Appends to _Text, which may hold part of the file when a read fails midway and the result is
// false. Binary mode leaves the bytes as they are on disk, so error positions count the file's own
// characters.
bool ReadWholeFile(const std::filesystem::path& _File, std::string& _Text)
{
    std::FILE* file = std::fopen(_File.string().c_str(), "rb");
    if (!file)
        return false;
    char buffer[8192];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        _Text.append(buffer, read);
    // A read of zero bytes means either the end of the file or an error; ferror tells them apart,
    // and must be asked before the file is closed.
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}
} // namespace

ContentLibrary::ContentLibrary(std::filesystem::path _Root, const TypeRegistry& _Types)
    : m_Root(std::move(_Root)), m_Types(_Types)
{
}

ContentLibrary::~ContentLibrary() = default;

// Judges the text of the path alone, without touching the disk; StaysInside covers where the file
// really is. _Why must be empty on entry, because the result is read from whether a reason was
// written.
bool ContentLibrary::IsSafePath(std::string_view _Path, std::string& _Why)
{
    if (_Path.empty())
        _Why = "the path is empty";
    else if (_Path.front() == '/' || (_Path.size() > 1 && _Path[1] == ':'))
        _Why = "absolute paths are refused; give a path inside the content folder";
    else if (_Path.find('\\') != std::string_view::npos)
        _Why = "backslashes are refused; separate folders with '/'";
    else if (std::any_of(_Path.begin(), _Path.end(),
                         [](char _C) { return static_cast<unsigned char>(_C) < 0x20; }))
        _Why = "control characters are refused";
    else
    {
        std::size_t start = 0;
        // The bound includes the size itself so that a trailing slash is caught: for "a/" the
        // second round starts at 2, finds an empty part and refuses it. For "a" the next start is
        // 2, past the size of 1, and the loop ends.
        while (start <= _Path.size())
        {
            const std::size_t end = std::min(_Path.find('/', start), _Path.size());
            const std::string_view part = _Path.substr(start, end - start);
            if (part.empty() || part == "." || part == "..")
            {
                _Why = "'..', '.' and empty folder names are refused; the path must stay inside the content "
                       "folder";
                break;
            }
            start = end + 1;
        }
    }
    return _Why.empty();
}

// True promises a file to read, not valid JSON in it: the content is not parsed here.
bool ContentLibrary::CanRead(std::string_view _Path, std::string& _Why) const
{
    if (!IsSafePath(_Path, _Why))
        return false;
    // A cached document has already passed the path checks and been read, so the disk is not asked
    // again.
    if (m_Documents.find(_Path) != m_Documents.end())
        return true;
    std::error_code code;
    if (std::filesystem::is_regular_file(FileOf(_Path), code))
        return StaysInside(m_Root, FileOf(_Path), _Why);
    _Why = "there is no file " + FileOf(_Path);
    return false;
}

// Writes the chain from the first load of _Path back to itself: with a, b and c loading and b
// asked for again, it reads "b -> c -> b". _Chain is left alone when there is no cycle.
bool ContentLibrary::IsLoadingAsset(std::string_view _Path, std::string& _Chain) const
{
    const auto first = std::find(m_AssetsLoading.begin(), m_AssetsLoading.end(), _Path);
    if (first == m_AssetsLoading.end())
        return false;
    _Chain.clear();
    for (auto it = first; it != m_AssetsLoading.end(); ++it)
        _Chain += *it + " -> ";
    _Chain += std::string(_Path);
    return true;
}

const std::string& ContentLibrary::FileOf(std::string_view _Path) const
{
    // Every instance of a template names its file; the path arithmetic is done once per path.
    if (auto known = m_Files.find(_Path); known != m_Files.end())
        return known->second;
    // The extension is appended rather than replaced, so a dot in a name survives: "data/a.b"
    // becomes "data/a.b.json" under the root. The path is not checked here; that has to happen
    // before the file is opened.
    std::string file = (m_Root / (std::string(_Path) + ".json")).lexically_normal().string();
    return m_Files.emplace(std::string(_Path), std::move(file)).first->second;
}

// The returned pointer refers to the library's cached document, so the caller must not free it.
// Null comes with _Error set, and since failures are not cached, a later call tries the file
// again.
const nlohmann::json* ContentLibrary::LoadJson(std::string_view _Path, ContentError& _Error)
{
    std::string why;
    if (!IsSafePath(_Path, why))
    {
        _Error = {m_Root.string(), "", "the content path '" + std::string(_Path) + "' is refused: " + why};
        return nullptr;
    }
    if (auto cached = m_Documents.find(_Path); cached != m_Documents.end())
        return &cached->second;
    const std::string file = FileOf(_Path);
    if (!StaysInside(m_Root, file, why))
    {
        _Error = {m_Root.string(), "", "the content path '" + std::string(_Path) + "' is refused: " + why};
        return nullptr;
    }
    std::string text;
    if (!ReadWholeFile(file, text))
    {
        _Error = {file, "", "the file cannot be read (is the path '" + std::string(_Path) + "' right?)"};
        return nullptr;
    }
    // With exceptions off, a failed parse gives a discarded value without a reason. The text is
    // then parsed a second time just to find the place and the message, so valid files pay for one
    // parse.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
    {
        SyntaxErrorFinder finder;
        nlohmann::json::sax_parse(text, &finder);
        _Error = {file, "",
                  "not valid JSON at " + LineAndColumn(text, finder.m_Position) + ": " + finder.m_Message};
        return nullptr;
    }
    return &m_Documents.emplace(std::string(_Path), std::move(document)).first->second;
}

std::shared_ptr<const Asset> ContentLibrary::LoadAsset(std::string_view _Path, ContentError& _Error)
{
    if (auto cached = m_Assets.find(_Path); cached != m_Assets.end())
        return cached->second;
    // An asset still being read is not in m_Assets yet, so without this test two assets naming
    // each other would load one another without end.
    if (std::string chain; IsLoadingAsset(_Path, chain))
    {
        _Error = {FileOf(_Path), "", "a cycle of asset references: " + chain};
        return nullptr;
    }
    const nlohmann::json* document = LoadJson(_Path, _Error);
    if (!document)
        return nullptr;
    const std::string file = FileOf(_Path);
    const auto type = document->is_object() ? document->find("type") : document->end();
    if (!document->is_object() || type == document->end() || !type->is_string())
    {
        _Error = {file, "", "expected an asset {\"type\": \"Name\", fields...}"};
        return nullptr;
    }
    const TypeRegistry::AssetType* assetType = m_Types.FindAsset(type->get<std::string>());
    if (!assetType)
    {
        _Error = {file, "/type",
                  "unknown asset type '" + type->get<std::string>() +
                      "' (known types: " + JsonReader::Join(m_Types.AssetNames()) + ")"};
        return nullptr;
    }
    std::shared_ptr<Asset> asset = assetType->m_Make();
    asset->SetAssetPath(std::string(_Path));
    // The path stays listed while Visit reads the fields, which is when a nested LoadAsset can
    // come back to it. Reading errors are recorded in the context instead of returned, so the pop
    // below is reached after them too.
    m_AssetsLoading.emplace_back(_Path);
    BuildContext context(*this, nullptr, file);
    const Loan loan(*this, context);
    const JsonPath root;
    JsonReader reader(*document, root, context, "type");
    asset->Visit(reader);
    reader.Finish(assetType->m_Name);
    m_AssetsLoading.pop_back();
    std::string invalid;
    // Validation waits for a clean read, so it does not judge half-filled fields. Its error has no
    // JSON path, as it concerns the whole record.
    if (!context.Failed() && !asset->Validate(invalid))
        context.Fail("", invalid);
    if (context.Failed())
    {
        _Error = *context.m_Error;
        return nullptr;
    }
    // Cached last, so that a rejected record is not handed out by a later call.
    m_Assets.emplace(std::string(_Path), asset);
    return asset;
}

std::vector<std::shared_ptr<const Asset>> ContentLibrary::LoadAllAssets(std::string_view _Folder,
                                                                        ContentError& _Error)
{
    std::vector<std::shared_ptr<const Asset>> assets;
    std::string why;
    if (!IsSafePath(_Folder, why))
    {
        _Error = {m_Root.string(), "",
                  "the content folder '" + std::string(_Folder) + "' is refused: " + why};
        return assets;
    }
    std::vector<std::string> paths;
    std::error_code code;
    const std::filesystem::path folder = (m_Root / std::string(_Folder)).lexically_normal();
    if (!std::filesystem::is_directory(folder, code))
    {
        _Error = {folder.string(), "", "there is no folder '" + std::string(_Folder) + "' in the content"};
        return assets;
    }
    // An error in the walk ends the loop through the same code that is reported after it, so a
    // partial listing is not taken for the whole folder.
    for (std::filesystem::recursive_directory_iterator it(folder, code), end; !code && it != end;
         it.increment(code))
        if (it->is_regular_file(code) && it->path().extension() == ".json")
        {
            // Turns a file back into a content path, the form used as cache key:
            // "data/chara/Size.json" under the root becomes "data/chara/Size".
            std::filesystem::path relative = it->path().lexically_relative(m_Root);
            relative.replace_extension();
            paths.push_back(relative.generic_string());
        }
    if (code)
    {
        _Error = {folder.string(), "", "the folder cannot be listed: " + code.message()};
        return assets;
    }
    // Directory order differs between systems; sorting fixes the order of the result and which
    // broken file is reported first.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths)
    {
        auto asset = LoadAsset(path, _Error);
        // One bad asset empties the whole result, though those loaded before it stay cached.
        if (!asset)
            return {};
        assets.push_back(asset);
    }
    return assets;
}

bool ContentLibrary::LoadResources(ContentError& _Error)
{
    std::error_code code;
    // The resource folder is optional: content without one counts as loaded.
    if (!std::filesystem::is_directory(m_Root / std::string(c_ResourcesFolder), code))
        return true;
    ContentError error;
    LoadAllAssets(c_ResourcesFolder, error);
    // An empty list may also come from a folder without assets, so failure is read from the
    // error's message instead.
    if (error.m_Message.empty())
        return true;
    _Error = error;
    return false;
}

// For callers that take no error: a failure, a missing folder included, is logged and gives an
// empty list.
std::vector<std::shared_ptr<const Asset>> ContentLibrary::LoadAll(std::string_view _Folder)
{
    ContentError error;
    auto assets = LoadAllAssets(std::string(c_ResourcesFolder) + "/" + std::string(_Folder), error);
    if (!error.m_Message.empty())
        Log::Error("The resource folder '" + std::string(_Folder) + "' was not loaded. " + error.ToString());
    return assets;
}

Prefab ContentLibrary::LoadTemplate(std::string_view _Path, ContentError& _Error)
{
    if (auto cached = m_Templates.find(_Path); cached != m_Templates.end())
        return Prefab(cached->second);
    const nlohmann::json* document = LoadJson(_Path, _Error);
    if (!document)
        return {};
    const std::string file = FileOf(_Path);
    const auto entities = document->is_object() ? document->find("entities") : document->end();
    // The size test refuses any other top-level key beside "entities", so a stray or misspelt one
    // is reported rather than ignored.
    if (!document->is_object() || document->size() != 1 || entities == document->end() ||
        !entities->is_array() || entities->size() != 1)
    {
        _Error = {file, "", "expected a template {\"entities\": [one root entity]}"};
        return {};
    }
    auto data = std::make_shared<TemplateData>(TemplateData{std::string(_Path), (*entities)[0], this});
    // Cached before it is checked, so that a template may refer to itself.
    m_Templates.emplace(std::string(_Path), data);
    if (!ValidateTemplate(*data, _Error))
    {
        // Taken out again, or the next call would find the rejected template in the cache and
        // return it as good.
        m_Templates.erase(m_Templates.find(_Path));
        return {};
    }
    return Prefab(data);
}

bool ContentLibrary::ValidateTemplate(const TemplateData& _Template, ContentError& _Error)
{
    // A dry build into a scene of its own, which never comes to life: every field and reference inside
    // the template is checked once, when the template is first named.
    Scene scratch(false);
    scratch.BeginBuild();
    // The order of these locals matters: they are destroyed in reverse, so the loan takes the
    // containers back while the context still exists, and the scratch scene outlives both.
    BuildContext context(*this, &scratch, FileOf(_Template.m_Path));
    const Loan loan(*this, context);
    context.m_Templates.push_back(_Template.m_Path);
    EntityBuilder builder(context);
    const JsonPath rootPath(c_TemplateRootPath);
    builder.BuildEntity(_Template.m_Root, rootPath, nullptr, {});
    if (!context.Failed())
        builder.ResolveReferences({});
    if (context.Failed())
        _Error = *context.m_Error;
    return !context.Failed();
}

// Builds a template into a running scene and returns its root, or null with _Error set and the
// partial tree discarded. BeginBuild is matched by EndBuild on both outcomes.
Entity* ContentLibrary::Instantiate(const TemplateData& _Template, Scene& _Scene, Entity* _Parent,
                                    ContentError& _Error)
{
    _Scene.BeginBuild();
    Entity* root = nullptr;
    {
        BuildContext context(*this, &_Scene, FileOf(_Template.m_Path));
        const Loan loan(*this, context);
        context.m_Templates.push_back(_Template.m_Path);
        EntityBuilder builder(context);
        const JsonPath rootPath(c_TemplateRootPath);
        root = builder.BuildEntity(_Template.m_Root, rootPath, _Parent, {});
        // The scene is already loaded, so references to its objects can be looked up by id at
        // once, unlike in BuildInstance.
        if (!context.Failed())
            builder.ResolveReferences([&_Scene](const std::string& _Id) { return _Scene.FindById(_Id); });
        if (context.Failed())
        {
            _Error = *context.m_Error;
            if (root)
                _Scene.DiscardBuilt(*root);
            root = nullptr;
        }
    }
    // Once the loan is back: the call-backs may make instances of their own.
    _Scene.EndBuild();
    return root;
}

// Swaps in the containers of an earlier build to reuse their memory. The entry leaves the stock
// while in use, so a nested build takes another one, or starts with fresh containers when none is
// left.
ContentLibrary::Loan::Loan(ContentLibrary& _Library, BuildContext& _Context)
    : m_Library(_Library), m_Context(_Context)
{
    std::vector<Storage>& spare = m_Library.m_Storage;
    if (spare.empty())
        return;
    Storage& storage = spare.back();
    m_Context.m_Ids.swap(storage.m_Ids);
    m_Context.m_References.swap(storage.m_References);
    m_Context.m_Templates.swap(storage.m_Templates);
    m_Context.m_AskedFields.swap(storage.m_AskedFields);
    spare.pop_back();
}

ContentLibrary::Loan::~Loan()
{
    Storage& storage = m_Library.m_Storage.emplace_back();
    // Emptied before they go back: the next borrower must not see old ids or references, and the
    // template names are views of text owned elsewhere. Clearing also resets an id map that
    // BuildScene has moved from.
    m_Context.m_Ids.clear();
    m_Context.m_References.clear();
    m_Context.m_Templates.clear();
    m_Context.m_AskedFields.clear();
    storage.m_Ids.swap(m_Context.m_Ids);
    storage.m_References.swap(m_Context.m_References);
    storage.m_Templates.swap(m_Context.m_Templates);
    storage.m_AskedFields.swap(m_Context.m_AskedFields);
}

// Builds a template placed inside another file that is still being built. It leaves BeginBuild and
// EndBuild to the outer build, and uses a context of its own so that its ids do not mix with the
// outer file's.
Entity* ContentLibrary::BuildInstance(const TemplateData& _Template, Entity* _Parent, BuildContext& _Outer)
{
    BuildContext context(*this, _Outer.m_Scene, FileOf(_Template.m_Path));
    const Loan loan(*this, context);
    // The outer chain is copied and this template added, so that a nested instance can be checked
    // against every template around it.
    context.m_Templates = _Outer.m_Templates;
    context.m_Templates.push_back(_Template.m_Path);
    EntityBuilder builder(context);
    const JsonPath rootPath(c_TemplateRootPath);
    Entity* root = builder.BuildEntity(_Template.m_Root, rootPath, _Parent, {});
    if (!context.Failed())
    {
        // The outer build has not finished: the objects it names may not exist yet.
        builder.HandOverSceneReferences(_Outer);
        // Resolved without a scene lookup, which is why the scene references have to be handed
        // over first.
        builder.ResolveReferences({});
    }
    if (!context.Failed())
        return root;
    // The error is passed on whole, so it names the template's file rather than the outer one.
    _Outer.Fail(*context.m_Error);
    if (root)
        _Outer.m_Scene->DiscardBuilt(*root);
    return nullptr;
}

bool ContentLibrary::BuildScene(Scene& _Scene, const std::string& _Name, ContentError& _Error)
{
    const std::string path = "scenes/" + _Name;
    const nlohmann::json* document = LoadJson(path, _Error);
    if (!document)
        return false;
    const std::string file = FileOf(path);
    const auto entities = document->is_object() ? document->find("entities") : document->end();
    if (!document->is_object() || document->size() != 1 || entities == document->end())
    {
        _Error = {file, "", "expected a scene {\"entities\": [...]}"};
        return false;
    }
    // Resources are loaded before the build opens, so a bad one stops the scene before any entity
    // is made.
    if (!LoadResources(_Error))
        return false;
    _Scene.BeginBuild();
    bool built = false;
    {
        BuildContext context(*this, &_Scene, file);
        const Loan loan(*this, context);
        EntityBuilder builder(context);
        const JsonPath entitiesPath(c_EntitiesPath);
        std::vector<Entity*> roots = builder.BuildList(*entities, entitiesPath, nullptr);
        if (!context.Failed())
            builder.ResolveReferences(
                [&context](const std::string& _Id)
                {
                    // Ids are looked up in the context because the scene receives them further
                    // down, once the build has succeeded.
                    auto it = context.m_Ids.find(_Id);
                    return it == context.m_Ids.end() ? nullptr : it->second.Get();
                });
        built = !context.Failed();
        if (built)
            _Scene.SetIds(std::move(context.m_Ids));
        else
        {
            _Error = *context.m_Error;
            // Every root built so far is discarded, so a failed load leaves no part of the new
            // scene behind.
            for (Entity* root : roots)
                _Scene.DiscardBuilt(*root);
        }
    }
    // Once the loan is back: the call-backs may make instances of their own.
    _Scene.EndBuild();
    return built;
}

// Runs the same steps as BuildScene on a scratch scene without calling EndBuild, so no caller's
// scene changes; what was loaded on the way stays cached.
bool ContentLibrary::ValidateScene(const std::string& _Name, ContentError& _Error)
{
    const std::string path = "scenes/" + _Name;
    const nlohmann::json* document = LoadJson(path, _Error);
    if (!document)
        return false;
    const auto entities = document->is_object() ? document->find("entities") : document->end();
    if (!document->is_object() || document->size() != 1 || entities == document->end())
    {
        _Error = {FileOf(path), "", "expected a scene {\"entities\": [...]}"};
        return false;
    }
    if (!LoadResources(_Error))
        return false;
    Scene scratch(false);
    scratch.BeginBuild();
    BuildContext context(*this, &scratch, FileOf(path));
    const Loan loan(*this, context);
    EntityBuilder builder(context);
    const JsonPath entitiesPath(c_EntitiesPath);
    builder.BuildList(*entities, entitiesPath, nullptr);
    if (!context.Failed())
        builder.ResolveReferences(
            [&context](const std::string& _Id)
            {
                auto it = context.m_Ids.find(_Id);
                return it == context.m_Ids.end() ? nullptr : it->second.Get();
            });
    if (context.Failed())
        _Error = *context.m_Error;
    return !context.Failed();
}

// The returned function keeps a pointer to this library, which must therefore outlive any scene
// holding it.
Scene::Builder ContentLibrary::MakeSceneBuilder()
{
    return [this](Scene& _Scene, const std::string& _Name)
    {
        ContentError error;
        if (BuildScene(_Scene, _Name, error))
        {
            // Success clears the error of an earlier attempt, so m_LastError speaks of the latest
            // load through this builder.
            m_LastError.reset();
            return true;
        }
        Log::Error("The scene '" + _Name + "' was not loaded. " + error.ToString());
        m_LastError = error;
        return false;
    };
}

} // namespace engine
