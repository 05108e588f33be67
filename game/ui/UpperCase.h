#pragma once

#include <string>

// Rule texts (colour, destination and shape names) are shown in capitals; authored names are ASCII.
std::string UpperCase(const std::string& _Text);
