#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace bagcheck_test
{

// A fresh, empty folder under the system's temporary folder, removed with everything in it when
// the object goes.
class TempFolder
{
public:
    TempFolder()
    {
        std::random_device seed;
        std::mt19937_64 random(seed());
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        do
            m_Path = base / ("bagcheck-test-" + std::to_string(random()));
        while (!std::filesystem::create_directory(m_Path));
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::filesystem::path& _Child) const { return m_Path / _Child; }

private:
    std::filesystem::path m_Path;
};

} // namespace bagcheck_test
