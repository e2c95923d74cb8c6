// Operations on whole blocks of bytes.
#pragma once

#include "Engine/Base/Bytes.h"

#include <string>

class eOutputFile;

/// Writes the C definition of a `const uint8_t` array, 32 decimal values to a line.
void writeByteArrayAsC(eOutputFile& file, std::string_view name, eByteSpan bytes, const std::string& lineEnd = "\n");

/// Exchanges the first `firstSize` bytes with the `secondSize` bytes that follow them.
void swapAdjacentBlocks(std::uint8_t* start, std::size_t firstSize, std::size_t secondSize);
