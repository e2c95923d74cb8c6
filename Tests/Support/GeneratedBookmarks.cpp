#include "Support/GeneratedBookmarks.h"

#include "Engine/Base/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace {

constexpr std::array kTexts{"Turn 1", "brake late", "Zürich \"<&>\" 's'", "lock-up at T12", "ölte", "a", "x  y "};
constexpr std::array kLogNames{"a.vdxlog", "run 2.zornlog", "Über.rkulog"};

std::string escaped(std::string_view text)
{
    std::string result;
    for (const char character : text) {
        switch (character) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        case '\'': result += "&apos;"; break;
        default: result += character;
        }
    }
    return result;
}

std::string attribute(const char* name, const std::string& value)
{
    return std::string(name) + "=\"" + value + "\"";
}

}  // namespace

eBookmarkGenerator::eBookmarkGenerator(std::uint32_t seed, int logTicks, bool varied)
    : m_random(seed), m_logTicks(logTicks), m_varied(varied)
{
}

std::string eBookmarkGenerator::tick(const char* name, int& expected)
{
    const int value = m_varied ? number(-100, m_logTicks + 100) : number(0, m_logTicks);
    expected = std::clamp(value, 0, m_logTicks);
    if (!m_varied)
        return attribute(name, std::to_string(value));
    switch (number(0, 5)) {
    case 0: expected = 0; return {};
    case 1: expected = 0; return attribute(name, "late");
    case 2:
        if (value >= 0) {
            std::array<char, 16> digits{};
            const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
            return attribute(name, "0x" + std::string(digits.data(), end));
        }
        [[fallthrough]];
    default: return attribute(name, std::to_string(value));
    }
}

std::string eBookmarkGenerator::content(wxString& expected)
{
    const std::string text = kTexts[number(0, static_cast<int>(kTexts.size()) - 1)];
    const wxString decoded = fromUtf8(text);
    if (!m_varied) {
        expected = decoded;
        return escaped(text);
    }
    // The first piece of text or CDATA right inside the element is its text, and one of white space alone reads as
    // none.
    const struct {
        std::string written;
        wxString read;
    } forms[] = {
        {"", ""},
        {escaped(text), decoded},
        {" \n\t ", ""},
        {"a<!-- said -->b", "a"},
        {"<![CDATA[" + text + "]]>", decoded},
        {"<!-- first -->" + escaped(text), decoded},
        {"<x>inner</x>" + escaped(text), decoded},
        {"<x>inner</x>", ""},
        {"  <![CDATA[c]]>", ""},
        {"\r\n two\r\n lines ", "\n two\n lines "},
        {"<![CDATA[]]>x", ""},
        {"&#13;x&#x263A;", fromUtf8("\rx\u263A")},
        {"<?note " + escaped(text) + "?>after", "after"},
    };
    const auto& form = forms[number(0, static_cast<int>(std::size(forms)) - 1)];
    expected = form.read;
    return form.written;
}

std::string eBookmarkGenerator::next(eBookmark& expected)
{
    expected = {};
    std::vector<std::string> attributes;
    attributes.push_back(tick("start", expected.start));
    attributes.push_back(tick("end", expected.end));

    const int severity = m_varied ? number(-1, 7) : number(0, 2);
    expected.severity = static_cast<eSeverity>((severity & 0xFF) <= 2 ? severity & 0xFF : 0);
    attributes.push_back(attribute("severity", std::to_string(severity)));

    const std::string title = kTexts[number(0, static_cast<int>(kTexts.size()) - 1)];
    if (!m_varied || chance(90)) {
        expected.title = fromUtf8(title);
        attributes.push_back(attribute("title", escaped(title)));
    }

    const bool isCompared = chance(30);
    const int compareLap = isCompared ? number(m_varied ? -3 : 0, 300) : eBookmark::kNoCompareLap;
    if (!m_varied || chance(80)) {
        expected.compareLap = compareLap >= 0 ? compareLap : eBookmark::kNoCompareLap;
        attributes.push_back(attribute("compareLap", std::to_string(compareLap)));
    }
    const std::string logName = isCompared ? kLogNames[number(0, static_cast<int>(kLogNames.size()) - 1)] : "";
    if (!m_varied || chance(80)) {
        expected.compareLogName = fromUtf8(logName);
        attributes.push_back(attribute("compareLogName", escaped(logName)));
    }

    if (m_varied)
        std::shuffle(attributes.begin(), attributes.end(), m_random);
    const std::string name = m_varied && chance(10) ? "mark" : "bookmark";
    std::string element = "    <" + name;
    for (const std::string& written : attributes) {
        if (!written.empty())
            element += " " + written;
    }
    const std::string inside = content(expected.text);
    if (inside.empty())
        return element + "/>\n";
    return element + ">" + inside + "</" + name + ">\n";
}

std::string sideFileHead()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<metadata version=\"1\">\n  <bookmarks>\n";
}

std::string sideFileTail()
{
    return "  </bookmarks>\n  <logSplit lapSource=\"0\"/>\n  <excludedLaps/>\n</metadata>\n";
}
