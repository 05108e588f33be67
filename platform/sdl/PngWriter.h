#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform
{

// Writes RGBA rows from the top as a PNG file; false when the file cannot be written.
bool WritePng(const std::string& _Path, int _Width, int _Height, const std::vector<std::uint8_t>& _Rgba);

} // namespace platform
