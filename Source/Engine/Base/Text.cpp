#include "Engine/Base/Text.h"

#include "Engine/Base/Trace.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool isScalarValue(char32_t code)
{
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

/// Takes one character off the front of `bytes`, or one byte when no valid sequence starts there.
wchar_t takeUtf8Character(std::string_view& bytes)
{
    constexpr std::array<char32_t, 4> kSmallest{0, 0x80, 0x800, 0x10000};  // anything less is an overlong form
    const auto lead = static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
    if (lead < 0x80)
        return lead;
    const std::size_t following = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (following == 0 || following > bytes.size())
        return kReplacement;
    char32_t code = lead & 0x3F >> following;
    for (const char byte : bytes.substr(0, following)) {
        if ((byte & 0xC0) != 0x80)
            return kReplacement;
        code = code << 6 | (byte & 0x3F);
    }
    if (code < kSmallest[following] || !isScalarValue(code))
        return kReplacement;
    bytes.remove_prefix(following);
    return static_cast<wchar_t>(code);
}

/// What a decoder gives once its bytes are used up: a character that no decoding gives.
constexpr wchar_t kNoCharacter = static_cast<wchar_t>(-1);

/// The characters that `next` gives until it gives `kNoCharacter`, at most `longest` of them. The text is made in
/// place a piece at a time: the toolkit's text has no move, so one made elsewhere would be copied whole, which for a
/// long text is four bytes a character more at the peak.
template <typename Decoder>
wxString decodedText(std::size_t longest, Decoder next)
{
    constexpr std::size_t kPiece = 1024;
    wxString text;
    text.reserve(longest);
    std::array<wchar_t, kPiece> piece;
    for (;;) {
        std::size_t count = 0;
        while (count < kPiece && (piece[count] = next()) != kNoCharacter)
            ++count;
        text.append(piece.data(), count);
        if (count < kPiece)
            return text;
    }
}

template <typename Char>
std::basic_string_view<Char> withoutWhiteSpace(std::basic_string_view<Char> text)
{
    const auto isSpace = [](Char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

template <typename Char>
bool startsWithDigit(std::basic_string_view<Char> text)
{
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

/// Takes a run of digits off the front and returns it without its leading zeros.
template <typename Char>
std::basic_string_view<Char> takeNumber(std::basic_string_view<Char>& text)
{
    while (text.starts_with(Char('0')))
        text.remove_prefix(1);
    const auto start = text;
    while (startsWithDigit(text))
        text.remove_prefix(1);
    return start.substr(0, start.size() - text.size());
}

/// `weight` orders single characters. It must give 0, the end, a place of its own and keep the digits together.
template <typename Char, typename Weight>
int compareNaturally(std::basic_string_view<Char> a, std::basic_string_view<Char> b, Weight weight)
{
    for (;;) {
        if (startsWithDigit(a) && startsWithDigit(b)) {
            // As texts, so that no run is too long for an integer.
            const auto numberA = takeNumber(a);
            const auto numberB = takeNumber(b);
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size() ? -1 : 1;
            if (numberA != numberB)
                return numberA < numberB ? -1 : 1;
        }
        const auto weightA = weight(a.empty() ? Char() : a.front());
        const auto weightB = weight(b.empty() ? Char() : b.front());
        if (weightA != weightB)
            return weightA < weightB ? -1 : 1;
        if (a.empty() || b.empty())
            return static_cast<int>(b.empty()) - static_cast<int>(a.empty());
        a.remove_prefix(1);
        b.remove_prefix(1);
    }
}

/// Alphabetical order as a dictionary has it: punctuation, digits, letters.
std::pair<int, std::wint_t> dictionaryWeight(wchar_t character)
{
    const int kind = std::iswdigit(character) ? 1 : std::iswalpha(character) ? 2 : 0;
    return {kind, std::towupper(character)};
}

std::wstring_view wideView(const wxString& text)
{
    return {text.wx_str(), text.length()};
}

}  // namespace

wxString fromUtf8(std::string_view bytes)
{
    return decodedText(bytes.size(), [&] { return bytes.empty() ? kNoCharacter : takeUtf8Character(bytes); });
}

wxString fromWindows1252(std::string_view bytes)
{
    // Only 0x80..0x9F differ from Latin-1. The toolkit's converter gives up at the five that are unassigned.
    // Windows-1252's code page gives these characters; the five unassigned bytes keep their Latin-1 control codes.
    constexpr std::array<wchar_t, 32> kHighRange{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::size_t next = 0;
    return decodedText(bytes.size(), [&] {
        if (next == bytes.size())
            return kNoCharacter;
        const auto byte = static_cast<unsigned char>(bytes[next++]);
        return byte >= 0x80 && byte < 0xA0 ? kHighRange[byte - 0x80] : static_cast<wchar_t>(byte);
    });
}

std::string toUtf8(const wxString& text)
{
    return text.utf8_string();
}

wxString cutToUtf8Bytes(const wxString& text, std::size_t maxBytes)
{
    const std::string bytes = toUtf8(text);
    if (bytes.size() <= maxBytes)
        return text;
    while (maxBytes > 0 && (bytes[maxBytes] & 0xC0) == 0x80)
        --maxBytes;
    return fromUtf8(std::string_view(bytes).substr(0, maxBytes));
}

bool equalsIgnoringCase(const wxString& a, const wxString& b)
{
    return a.IsSameAs(b, false);
}

int naturalCompare(std::string_view a, std::string_view b)
{
    return compareNaturally(a, b, [](signed char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
}

int naturalCompareW(const wxString& a, const wxString& b)
{
    return compareNaturally(wideView(a), wideView(b), dictionaryWeight);
}

int naturalCompareCaseSensitive(std::string_view a, std::string_view b)
{
    return compareNaturally(a, b, [](signed char c) { return c; });
}

int naturalCompareCaseSensitiveW(const wxString& a, const wxString& b)
{
    // As in a dictionary, case decides only between texts that are otherwise equal, lower case first.
    const int order = naturalCompareW(a, b);
    if (order != 0)
        return order;
    return compareNaturally(wideView(a), wideView(b), [](wchar_t c) { return std::iswupper(c) != 0; });
}

wxString trimmed(const wxString& text)
{
    const std::wstring_view inner = withoutWhiteSpace(wideView(text));
    return {inner.data(), inner.size()};
}

std::string_view trimmedBytes(std::string_view text)
{
    return withoutWhiteSpace(text);
}

eArray<wxString> splitString(const wxString& text, wxUniChar separator)
{
    const wxString whole = trimmed(text);
    eArray<wxString> pieces;
    for (std::size_t start = 0; !whole.empty() && start <= whole.length();) {
        const std::size_t end = std::min(whole.find(separator, start), whole.length());
        pieces.push_back(trimmed(whole.substr(start, end - start)));
        start = end + 1;
    }
    return pieces;
}

wxString joinStrings(const eArray<wxString>& pieces, const wxString& separator)
{
    wxString text;
    for (const wxString& piece : pieces) {
        if (&piece != pieces.data())
            text += separator;
        text += piece;
    }
    return text;
}

wxString padToWidth(const wxString& text, std::size_t width)
{
    return text.length() < width ? text + wxString(' ', width - text.length()) : text;
}

wxString elidedMiddle(const wxString& text, std::size_t longest)
{
    if (text.length() <= longest || longest < 2)
        return text;
    return text.Left(longest / 2) + wxString(L"\u2026") + text.Right(longest - longest / 2 - 1);
}

wxString elidedEnd(const wxString& text, std::size_t longest)
{
    if (text.length() <= longest || longest < 1)
        return text;
    return text.Left(longest - 1) + wxString(L"\u2026");
}

wxString listedLines(std::span<const wxString> lines, std::size_t longest)
{
    constexpr std::size_t kMostLines = 20;
    wxString text;
    for (std::size_t i = 0; i < std::min(lines.size(), kMostLines); ++i)
        text << '\n' << elidedMiddle(lines[i], longest);
    if (lines.size() > kMostLines)
        text << "\n" << formatText("and %zu more", lines.size() - kMostLines);
    return text;
}
