/*
 * Demangles type names through the C++ ABI, keeping the raw name on failure.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine
{

std::string DemangledName(const std::type_info& _Type)
{
    int status = 0;
    // The demangler mallocs its buffer, hence free, not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(_Type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(_Type.name());
}

} // namespace engine
