// A rectangle of whole pixels, for code that knows no toolkit rectangles.
#pragma once

struct ePixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ePixelRect&) const = default;
};
