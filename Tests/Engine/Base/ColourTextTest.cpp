#include "Engine/Base/ColourText.h"

#include <gtest/gtest.h>

TEST(ColourText, ReadsEveryFormAndNothingElse)
{
    const std::pair<const char*, eRgb> accepted[] = {
        {"Red", {255, 0, 0}},        {"light GRAY", {192, 192, 192}},   {"#1a2B3c", {0x1A, 0x2B, 0x3C}},
        {"#f80", {255, 0x88, 0}},    {"#01020380", {1, 2, 3}},          {"RGB( 1,2 , 300)", {1, 2, 255}},
        {"rgb(1, 2, 3)", {1, 2, 3}}, {"rgba(1, 2, 3, 0.5)", {1, 2, 3}},
    };
    for (const auto& [text, colour] : accepted) {
        EXPECT_EQ(colourFromText(text), colour) << text;
        EXPECT_EQ(colourFromText(colourToText(colour)), colour) << text;
    }
    for (const char* text : {"", "reddish", "#12", "#12345g", "rgb(1, 2)", "rgb(1, 2, x)", "rgb(", "rgb(1, 2, 3"})
        EXPECT_FALSE(colourFromText(text)) << text;
}
