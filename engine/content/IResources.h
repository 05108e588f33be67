#pragma once

#include "engine/content/Asset.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine
{

// Data records that game code loads by folder at run time, the way a resource folder of a game engine
// is read. A folder that cannot be read gives no record (the backend reports why).
class IResources
{
public:
    virtual ~IResources() = default;
    // Every record of the resource folder and its sub-folders, in order of their paths.
    virtual std::vector<std::shared_ptr<const Asset>> LoadAll(std::string_view _Folder) = 0;
};

} // namespace engine
