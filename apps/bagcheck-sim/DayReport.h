#pragma once

#include <cstdio>

// Prints the day just built: its rules and every piece of luggage with its characteristics.
void PrintDayReport(std::FILE* _Out);
