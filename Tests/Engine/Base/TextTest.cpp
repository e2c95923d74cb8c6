#include "Engine/Base/Text.h"

#include <functional>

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

TEST(Text, EveryNaturalOrderIsAStrictWeakOrder)
{
    // Every text of up to three of these characters: digits that join into runs, both cases, punctuation and a
    // character beyond ASCII.
    const std::string alphabet = "01aA.\xE9";
    std::vector<std::string> texts{""};
    for (std::size_t begin = 0, length = 0; length < 3; ++length) {
        const std::size_t end = texts.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (const char c : alphabet)
                texts.push_back(texts[i] + c);
        }
        begin = end;
    }
    std::vector<wxString> wide;
    wide.reserve(texts.size());
    for (const std::string& text : texts)
        wide.push_back(wxString(text.c_str(), wxConvISO8859_1));

    const std::pair<const char*, std::function<int(std::size_t, std::size_t)>> orders[] = {
        {"narrow", [&](std::size_t i, std::size_t j) { return naturalCompare(texts[i], texts[j]); }},
        {"wide", [&](std::size_t i, std::size_t j) { return naturalCompareW(wide[i], wide[j]); }},
        {"narrow, case", [&](std::size_t i, std::size_t j) { return naturalCompareCaseSensitive(texts[i], texts[j]); }},
        {"wide, case", [&](std::size_t i, std::size_t j) { return naturalCompareCaseSensitiveW(wide[i], wide[j]); }},
    };
    const std::size_t n = texts.size();
    for (const auto& [name, compare] : orders) {
        std::vector<int> order(n * n);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j)
                order[i * n + j] = compare(i, j);
        }
        int faults = 0;
        for (std::size_t i = 0; i < n && faults < 3; ++i) {
            for (std::size_t j = 0; j < n && faults < 3; ++j) {
                const int ij = order[i * n + j];
                if (ij < -1 || ij > 1 || ij != -order[j * n + i]) {
                    ADD_FAILURE() << name << ": '" << texts[i] << "' and '" << texts[j] << "' give " << ij;
                    ++faults;
                }
                // Not greater is transitive, which makes both "less" and "equivalent" transitive.
                for (std::size_t k = 0; ij <= 0 && k < n && faults < 3; ++k) {
                    if (order[j * n + k] <= 0 && order[i * n + k] > 0) {
                        ADD_FAILURE() << name << ": '" << texts[i] << "' <= '" << texts[j] << "' <= '" << texts[k]
                                      << "' but not the first <= the last";
                        ++faults;
                    }
                }
            }
        }
    }
}

TEST(Text, SplittingKeepsEmptyPieces)
{
    EXPECT_THAT(splitString(" a , b,,\tc, ", ','), ElementsAre("a", "b", "", "c", ""));
    EXPECT_THAT(splitString("  ", ','), ElementsAre());
    EXPECT_THAT(splitString("a b", ','), ElementsAre("a b"));
    EXPECT_EQ(joinStrings({"", "a", "b"}, ", "), ", a, b");
}
