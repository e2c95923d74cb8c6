#include "Engine/Base/Text.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(Text, BadBytesCostOnlyThemselves)
{
    EXPECT_EQ(fromUtf8("\xC3\xA9\xF0\x9F\x8F\x81"), L"\u00E9\U0001F3C1");
    EXPECT_EQ(fromUtf8("a\xE9z\xC0\x80\xE2\x82"), L"a\uFFFDz\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(fromWindows1252("\xB0\x80\x81"), L"\u00B0\u20AC\u0081");
    EXPECT_EQ(cutToUtf8Bytes(L"a\u20ACb", 3), "a");
    EXPECT_EQ(cutToUtf8Bytes(L"a\u20ACb", 4), L"a\u20AC");
}

TEST(Text, NaturalOrderIsATotalOrderOfTheseNames)
{
    const std::vector<std::string> ascending{
        "", "1", "2b", "10", "99999999999", "100000000000", "a", "a.b", "a0x", "A2", "a2b", "a10", "ab", "x", "xy"};
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            const int expected = (i > j) - (i < j);
            EXPECT_EQ(naturalCompare(ascending[i], ascending[j]), expected) << ascending[i] << " " << ascending[j];
            EXPECT_EQ(naturalCompareW(ascending[i], ascending[j]), expected) << ascending[i] << " " << ascending[j];
        }
    }
    EXPECT_EQ(naturalCompare("A10", "a010"), 0);
    EXPECT_EQ(naturalCompare("\xE9", "a"), -1);
    EXPECT_EQ(naturalCompareW(L"\u00C9", L"\u00E9"), 0);
    EXPECT_EQ(naturalCompareCaseSensitive("B2", "a1"), -1);
    EXPECT_EQ(naturalCompareCaseSensitiveW("a1", "A1"), -1);
}

TEST(Text, SplittingKeepsEmptyPieces)
{
    EXPECT_THAT(splitString(" a , b,,\tc, ", ','), ElementsAre("a", "b", "", "c", ""));
    EXPECT_THAT(splitString("  ", ','), ElementsAre());
    EXPECT_THAT(splitString("a b", ','), ElementsAre("a b"));
    EXPECT_EQ(joinStrings({"", "a", "b"}, ", "), ", a, b");
}
