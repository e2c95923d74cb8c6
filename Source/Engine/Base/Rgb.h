// A colour, for code that knows no toolkit colours.
#pragma once

#include <cstdint>

struct eRgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const eRgb&) const = default;
};
