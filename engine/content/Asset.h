#pragma once

#include <memory>
#include <string>

namespace engine
{

class FieldVisitor;

// A typed data record loaded from one content file ({"type": "...", fields...}). Loaded assets are shared
// and never changed; code that needs a working object copies it.
class Asset
{
public:
    virtual ~Asset() = default;
    virtual void Visit(FieldVisitor&) {}
    // Called once all fields are read; false (with _Error set) rejects the record.
    virtual bool Validate(std::string& /*_Error*/) const { return true; }

    // The content path it was loaded from ("data/chara/Size"), empty for records made in code.
    const std::string& GetAssetPath() const { return m_AssetPath; }
    void SetAssetPath(std::string _Path) { m_AssetPath = std::move(_Path); }

private:
    std::string m_AssetPath;
};

template <class T> using AssetRef = std::shared_ptr<const T>;

} // namespace engine
