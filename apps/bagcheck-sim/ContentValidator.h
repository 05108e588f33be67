#pragma once

#include "engine/content/ContentError.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Checks a whole content folder without playing it: every scene, template, data asset and resource
// record is loaded on its own, so that one broken file does not hide the others, and then the game's
// own requirements of its data are checked across the files.
class ContentValidator
{
public:
    static constexpr int c_Clean = 0;
    static constexpr int c_Problems = 1;

    explicit ContentValidator(std::filesystem::path _Root);

    // Every problem found, in order of files; empty when the content is sound.
    std::vector<engine::ContentError> Validate();
    // The number of content files the last Validate checked.
    int GetFileCount() const { return m_FileCount; }

    // The folder the simulator plays: BAGCHECK_CONTENT when set, else the build's own.
    static std::string DefaultFolder();
    // Validates _Folder and prints one line per problem to _Out, then a summary; c_Clean or c_Problems.
    static int Run(const std::string& _Folder, std::FILE* _Out);

private:
    std::filesystem::path m_Root;
    int m_FileCount = 0;
};
