#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace bagcheck_test
{

// Sets (or, with nullopt, unsets) an environment variable and restores its old state on the way out.
class ScopedEnv
{
public:
    ScopedEnv(const char* _Name, const std::optional<std::string>& _Value) : m_Name(_Name)
    {
        if (const char* old = std::getenv(_Name))
            m_Old = old;
        Apply(_Value);
    }
    ~ScopedEnv() { Apply(m_Old); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& _Value)
    {
        if (_Value)
            setenv(m_Name.c_str(), _Value->c_str(), 1);
        else
            unsetenv(m_Name.c_str());
    }

    std::string m_Name;
    std::optional<std::string> m_Old;
};

} // namespace bagcheck_test
