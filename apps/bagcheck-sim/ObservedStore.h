#pragma once

#include "engine/store/IKeyValueStore.h"

#include <functional>
#include <string>
#include <string_view>

// A key-value store that reports every write to an observer before passing it on, with the value the
// key held before (as text, empty when absent), so that the event log sees progress as it is saved.
class ObservedStore : public engine::IKeyValueStore
{
public:
    // _Key, the new value as text, the previous value as text, whether the key existed.
    using Observer = std::function<void(std::string_view _Key, const std::string& _Value,
                                        const std::string& _Previous, bool _Existed, bool _IsInt)>;

    explicit ObservedStore(engine::IKeyValueStore& _Inner) : m_Inner(_Inner) {}

    void SetObserver(Observer _Observer) { m_Observer = std::move(_Observer); }
    engine::IKeyValueStore& GetInner() { return m_Inner; }

    bool HasKey(std::string_view _Key) const override { return m_Inner.HasKey(_Key); }
    int32_t GetInt(std::string_view _Key, int32_t _Default = 0) const override
    {
        return m_Inner.GetInt(_Key, _Default);
    }
    void SetInt(std::string_view _Key, int32_t _Value) override;
    std::string GetString(std::string_view _Key, std::string_view _Default = "") const override
    {
        return m_Inner.GetString(_Key, _Default);
    }
    void SetString(std::string_view _Key, std::string_view _Value) override;
    void BeginScope() override { m_Inner.BeginScope(); }
    void EndScope() override { m_Inner.EndScope(); }

private:
    std::string Previous(std::string_view _Key) const;

    engine::IKeyValueStore& m_Inner;
    Observer m_Observer;
};
