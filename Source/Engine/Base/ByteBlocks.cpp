#include "Engine/Base/ByteBlocks.h"

#include "Engine/Base/OutputFile.h"

#include <algorithm>
#include <string>

void writeByteArrayAsC(eOutputFile& file, std::string_view name, eByteSpan bytes, const std::string& lineEnd)
{
    constexpr std::size_t kValuesPerLine = 32;

    std::string text = "const uint8_t " + std::string(name) + "[" + std::to_string(bytes.size()) + "] = {" + lineEnd;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % kValuesPerLine == 0)
            text += '\t';
        text += std::to_string(bytes[i]);
        if (i + 1 == bytes.size())
            text += lineEnd;
        else
            text += (i + 1) % kValuesPerLine == 0 ? "," + lineEnd : ",";
    }
    file.write(text + "};" + lineEnd);
}

void swapAdjacentBlocks(std::uint8_t* start, std::size_t firstSize, std::size_t secondSize)
{
    std::rotate(start, start + firstSize, start + firstSize + secondSize);
}
