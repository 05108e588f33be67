/*
 * Loads every file ending in .json below a content folder into memory and indexes it by its path
 * relative to that folder, without the extension. Read has to run before Find returns anything.
 * Each Read drops the earlier documents, so pointers handed out by Find last only until the next
 * one.
 */
#include "ContentDocuments.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

bool ContentDocuments::Read(const std::filesystem::path& _Root, engine::ContentError& _Error)
{
    m_Root = _Root;
    m_Documents.clear();
    m_ByPath.clear();
    std::error_code code;
    if (!std::filesystem::is_directory(_Root, code))
    {
        _Error = {_Root.string(), "", "there is no content folder here"};
        return false;
    }
    std::vector<std::string> paths;
    for (std::filesystem::recursive_directory_iterator it(_Root, code), end; !code && it != end;
         it.increment(code))
        if (it->is_regular_file(code) && it->path().extension() == ".json")
        {
            std::filesystem::path relative = it->path().lexically_relative(_Root);
            relative.replace_extension();
            paths.push_back(relative.generic_string());
        }
    if (code)
    {
        _Error = {_Root.string(), "", "the folder cannot be listed: " + code.message()};
        return false;
    }
    // Directory iteration has no set order, so sorting keeps the documents, and any problems
    // reported from them, in the same order on each run.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths)
    {
        ContentDocument document;
        document.m_Path = path;
        // Named as the loader names it, so that both kinds of problem read alike.
        document.m_File = (_Root / (path + ".json")).lexically_normal().string();
        std::ifstream file(document.m_File, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // With exceptions off, bad JSON becomes a discarded value. A file that cannot be opened
        // gives empty text and ends the same way.
        document.m_Json = nlohmann::json::parse(text, nullptr, false);
        // The size before the push is the index the document is about to get.
        m_ByPath.emplace(path, m_Documents.size());
        m_Documents.push_back(std::move(document));
    }
    return true;
}

const ContentDocument* ContentDocuments::Find(const std::string& _Path) const
{
    const auto it = m_ByPath.find(_Path);
    if (it == m_ByPath.end() || m_Documents[it->second].m_Json.is_discarded())
        return nullptr;
    return &m_Documents[it->second];
}
