#pragma once

#include <string>

// Rule texts (colour, destination and shape names) are shown in capitals. UTF-8 in and out: every
// letter the shipped font has becomes its capital (or capitals: "ß" is "SS"); anything else, malformed
// bytes included, is kept as it is.
std::string UpperCase(const std::string& _Text);
