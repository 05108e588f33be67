#pragma once

#include "engine/store/IKeyValueStore.h"

#include <limits>
#include <string>
#include <string_view>

namespace bagcheck_test
{

// Stands in front of a real store and dies, as a killed process would, at a chosen write: that write
// and everything after it (writes, scope ends, hence commits) never reach the store. Reads still go
// through, so that the game plays on as it would have until the moment of the kill.
class CrashPointStore : public engine::IKeyValueStore
{
public:
    explicit CrashPointStore(engine::IKeyValueStore& _Inner) : m_Inner(_Inner) {}

    // Dies at the _Write-th write from now (1: the next one); never when it is -1.
    void Arm(int _Write)
    {
        m_Writes = 0;
        m_DieAt = _Write;
    }
    void Die() { m_Dead = true; }
    bool IsDead() const { return m_Dead; }
    // Writes since Arm, the one it died at included.
    int Writes() const { return m_Writes; }

    bool HasKey(std::string_view _Key) const override { return m_Inner.HasKey(_Key); }
    int32_t GetInt(std::string_view _Key, int32_t _Default = 0) const override
    {
        return m_Inner.GetInt(_Key, _Default);
    }
    std::string GetString(std::string_view _Key, std::string_view _Default = "") const override
    {
        return m_Inner.GetString(_Key, _Default);
    }
    void SetInt(std::string_view _Key, int32_t _Value) override
    {
        if (Reaches())
            m_Inner.SetInt(_Key, _Value);
    }
    void SetString(std::string_view _Key, std::string_view _Value) override
    {
        if (Reaches())
            m_Inner.SetString(_Key, _Value);
    }
    void BeginScope() override
    {
        if (!m_Dead)
            m_Inner.BeginScope();
    }
    void EndScope() override
    {
        if (!m_Dead)
            m_Inner.EndScope();
    }

private:
    bool Reaches()
    {
        if (m_Dead)
            return false;
        ++m_Writes;
        if (m_Writes == m_DieAt)
            m_Dead = true;
        return !m_Dead;
    }

    engine::IKeyValueStore& m_Inner;
    int m_Writes = 0;
    int m_DieAt = -1;
    bool m_Dead = false;
};

} // namespace bagcheck_test
