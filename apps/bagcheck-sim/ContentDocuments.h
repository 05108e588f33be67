#pragma once

#include "engine/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Every JSON file of a content folder, read as plain JSON, by its content path ("data/chara/Shape").
// Files that are not JSON are kept as discarded values: the loader reports them.
struct ContentDocument
{
    std::string m_Path;
    std::string m_File;
    nlohmann::json m_Json;
};

class ContentDocuments
{
public:
    // False (with _Error set) when the folder cannot be listed.
    bool Read(const std::filesystem::path& _Root, engine::ContentError& _Error);

    const std::vector<ContentDocument>& All() const { return m_Documents; }
    // None when the content has no such file or it is not JSON.
    const ContentDocument* Find(const std::string& _Path) const;
    const std::filesystem::path& GetRoot() const { return m_Root; }

private:
    std::filesystem::path m_Root;
    std::vector<ContentDocument> m_Documents;
    std::map<std::string, std::size_t> m_ByPath;
};
