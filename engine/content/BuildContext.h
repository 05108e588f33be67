#pragma once

#include "engine/content/ContentError.h"
#include "engine/content/JsonPath.h"
#include "engine/core/Handle.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine
{

class ContentLibrary;
class Entity;
class Scene;

// A reference met while building, filled once the whole tree exists.
struct PendingReference
{
    std::string m_JsonPath;
    std::string m_Target;
    bool m_InScene = false; // {"scene": id}: an object of the loaded scene rather than of this file
    // Stores the target; false with _Error set when it does not fit the field.
    std::function<bool(const PendingReference& _Reference, Entity& _Target, std::string& _Error)> m_Apply;
    // The file that holds it when it was handed over from a template instance; empty: the build's own.
    std::string m_File;
};

// A field a reader asked for, and its value in the object read (none when absent).
struct AskedField
{
    const char* m_Name;
    const nlohmann::json* m_Value;
};

// The state of one file being built: where errors are reported, the ids met so far and the references
// still to fill. Without a scene (a data asset), entity references are refused.
struct BuildContext
{
    BuildContext(ContentLibrary& _Library, Scene* _Scene, std::string _File)
        : m_Library(_Library), m_Scene(_Scene), m_File(std::move(_File))
    {
    }

    ContentLibrary& m_Library;
    Scene* m_Scene = nullptr;
    std::string m_File;
    std::unordered_map<std::string, Handle<Entity>> m_Ids;
    std::vector<PendingReference> m_References;
    std::optional<ContentError> m_Error;
    // The templates whose instance this build is part of, outermost first: an instance of one of them
    // inside would never end. Their template data outlive the build.
    std::vector<std::string_view> m_Templates;
    // The fields the readers of this build have asked for, as one stack: a reader's fields follow those
    // of the reader around it, and go when it ends.
    std::vector<AskedField> m_AskedFields;

    bool Failed() const { return m_Error.has_value(); }
    // Keeps the first error only: it is the one that explains the others.
    void Fail(const std::string& _JsonPath, const std::string& _Message)
    {
        if (!m_Error)
            m_Error = ContentError{m_File, _JsonPath, _Message};
    }
    void Fail(const JsonPath& _JsonPath, const std::string& _Message)
    {
        if (!m_Error)
            m_Error = ContentError{m_File, _JsonPath.ToString(), _Message};
    }
    void Fail(const ContentError& _Error)
    {
        if (!m_Error)
            m_Error = _Error;
    }
};

} // namespace engine
