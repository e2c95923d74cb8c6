// Makes the bookmarks of a log's side file from a seed, element by element, with what reading each gives:
//
//     eBookmarkGenerator bookmarks(7, 10000, true);
//     std::string text = sideFileHead();
//     eBookmark expected;
//     text += bookmarks.next(expected);
//     text += sideFileTail();
#pragma once

#include "Engine/Store/Bookmark.h"

#include <cstdint>
#include <random>
#include <string>

class eBookmarkGenerator {
public:
    /// Plain bookmarks are written as the program writes them. Varied ones also come with odd names, numbers and
    /// attributes, entities, CDATA, comments, elements inside and white space, as a hand-edited file might.
    eBookmarkGenerator(std::uint32_t seed, int logTicks, bool varied);

    /// One element, indented and on a line of its own, and the bookmark that it stands for in a log that begins at
    /// tick 0.
    [[nodiscard]] std::string next(eBookmark& expected);

private:
    [[nodiscard]] int number(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    [[nodiscard]] bool chance(int percent) { return number(0, 99) < percent; }

    /// Written in decimal or hexadecimal, or missing or no number, which reads as 0.
    std::string tick(const char* name, int& expected);
    std::string content(wxString& expected);

    std::mt19937 m_random;
    int m_logTicks;
    bool m_varied;
};

/// A side file's text before the first bookmark element and after the last.
[[nodiscard]] std::string sideFileHead();
[[nodiscard]] std::string sideFileTail();
