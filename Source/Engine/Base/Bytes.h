// Names for a block of bytes and a view of one.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

using eBytes = std::vector<std::uint8_t>;
using eByteSpan = std::span<const std::uint8_t>;

[[nodiscard]] inline eByteSpan asBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

[[nodiscard]] inline std::string_view asText(eByteSpan bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
