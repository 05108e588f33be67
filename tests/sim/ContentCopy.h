/*
 * Gives a test a writable copy of the content folder under the temp directory: the constructor
 * fills it, Edit, Write and Remove change single files in it, and the destructor deletes it. File
 * paths are passed relative to the copy's root and without ".json", which File() adds.
 */
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// A copy of the shipped content in a folder of its own, which a test may break.
class ContentCopy
{
public:
    // The process id keeps test processes running side by side apart; the counter does the same
    // for copies within one process.
    ContentCopy()
        : m_Root(std::filesystem::temp_directory_path() /
                 ("bagcheck-validate-" + std::to_string(::getpid()) + "-" + std::to_string(s_Count++)))
    {
        // A folder left behind by an earlier process with the same id would make the copy fail on
        // files that already exist.
        std::filesystem::remove_all(m_Root);
        std::filesystem::copy(BAGCHECK_CONTENT_DIR, m_Root, std::filesystem::copy_options::recursive);
    }
    ~ContentCopy() { std::filesystem::remove_all(m_Root); }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const std::filesystem::path& Root() const { return m_Root; }
    std::string File(const std::string& _Path) const
    {
        return (m_Root / (_Path + ".json")).lexically_normal().string();
    }

    void Edit(const std::string& _Path, const std::function<void(nlohmann::json&)>& _Change) const
    {
        nlohmann::json document;
        {
            // The inner scope closes the reader before Write truncates the same file.
            std::ifstream in(File(_Path));
            document = nlohmann::json::parse(in);
        }
        _Change(document);
        Write(_Path, document.dump(2));
    }
    void Write(const std::string& _Path, const std::string& _Text) const
    {
        std::ofstream out(File(_Path), std::ios::trunc);
        out << _Text;
    }
    void Remove(const std::string& _Path) const { std::filesystem::remove(File(_Path)); }

private:
    static inline int s_Count = 0;
    std::filesystem::path m_Root;
};
