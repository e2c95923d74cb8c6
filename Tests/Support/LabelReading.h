// Reads back the number that an axis label shows, and says what is wrong with it for the value it stands beside.
// The rules are the reader's own: a label shows its sign and its leading digit, and lies within half of the
// smallest difference it can show of the value (beside some slack for the pixels).
#pragma once

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include <wx/string.h>

struct eReadLabel {
    double value = 0;
    double resolution = 1;  ///< the least difference that the text can show
    bool negative = false;  ///< it starts with a minus
};

/// Digits with an optional minus, point and fraction, then an optional "n", "µ", "m", "k", "M", "G" or "T". Nothing
/// else.
[[nodiscard]] inline std::optional<eReadLabel> readLabel(const wxString& text)
{
    const std::string s = text.utf8_string();
    std::size_t i = 0;
    eReadLabel read;
    read.negative = i < s.size() && s[i] == '-';
    i += read.negative ? 1 : 0;
    double number = 0;
    std::size_t digits = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, ++digits)
        number = number * 10 + (s[i] - '0');
    if (digits == 0)
        return std::nullopt;
    int decimals = 0;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, ++decimals)
            number += (s[i] - '0') * std::pow(10.0, -(decimals + 1));
        if (decimals == 0)
            return std::nullopt;
    }
    double unit = 1;
    if (i < s.size()) {
        static const std::pair<std::string, double> kSuffixes[] = {
            {"n", 1e-9}, {"\u00b5", 1e-6}, {"m", 1e-3}, {"k", 1e3}, {"M", 1e6}, {"G", 1e9}, {"T", 1e12}};
        const auto suffix = std::find_if(std::begin(kSuffixes), std::end(kSuffixes),
                                         [&](const auto& each) { return s.substr(i) == each.first; });
        if (suffix == std::end(kSuffixes))
            return std::nullopt;
        unit = suffix->second;
    }
    read.value = (read.negative ? -number : number) * unit;
    read.resolution = std::pow(10.0, -decimals) * unit;
    return read;
}

/// A time like "1:23.456", "59.5" or "2:00": minutes before a colon, seconds with an optional fraction.
[[nodiscard]] inline std::optional<eReadLabel> readTimeLabel(const wxString& text)
{
    wxString minutes;
    wxString seconds = text;
    if (text.Contains(":")) {
        minutes = text.BeforeFirst(':');
        seconds = text.AfterFirst(':');
    }
    std::optional<eReadLabel> read = readLabel(seconds);
    if (!read || (read->negative && !minutes.empty()) || seconds.find_first_of("nmkMGT") != wxString::npos ||
        seconds.Contains(wxString::FromUTF8("\u00b5")))
        return std::nullopt;
    if (!minutes.empty()) {
        const std::optional<eReadLabel> whole = readLabel(minutes);
        if (!whole || whole->resolution != 1 || seconds.BeforeFirst('.').length() != 2 || read->value >= 60)
            return std::nullopt;
        const double sign = whole->negative ? -1 : 1;
        read->value = sign * (std::abs(whole->value) * 60 + read->value);
        read->negative = whole->negative;
    }
    return read;
}

/// Empty when `text` is a sound label of `value`; `slack` is what the reader cannot know of the value.
[[nodiscard]] inline std::string labelFault(const wxString& text, double value, double slack, bool isTime = false)
{
    const std::optional<eReadLabel> read = isTime ? readTimeLabel(text) : readLabel(text);
    const std::string shown = "\"" + text.utf8_string() + "\" for " + std::to_string(value) + ": ";
    if (!read)
        return shown + "not a number";
    if (read->negative != (read->value < 0))
        return shown + "a minus on zero";
    if (std::abs(read->value - value) > read->resolution / 2 * (1 + 1e-9) + slack)
        return shown + "another number";
    if (read->value != 0 && read->resolution > std::pow(10.0, std::floor(std::log10(std::abs(read->value)))) * 1.000001)
        return shown + "its leading digit lost";
    return {};
}

/// Axis ranges of the kinds that go wrong: far below zero, tiny, huge, and across zero.
struct eRangeMaker {
    explicit eRangeMaker(unsigned seed) : random(seed) {}

    std::pair<double, double> next()
    {
        const auto power = [this](double low, double high) {
            return std::pow(10.0, std::uniform_real_distribution<double>(low, high)(random));
        };
        const double sign = std::bernoulli_distribution(0.5)(random) ? 1 : -1;
        double centre = 0;
        double span = 1;
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:  // negative, from a little below zero to millions
            centre = -power(-2, 7);
            span = std::abs(centre) * power(-6, 0);
            break;
        case 1:  // tiny
            centre = sign * power(-4, 0);
            span = power(-5, -1);
            break;
        case 2:  // huge
            centre = sign * power(5, 12);
            span = std::abs(centre) * power(-7, 0.3);
            break;
        default: {  // across zero
            const double low = -power(-3, 9);
            return {low, power(-3, 9)};
        }
        }
        return {centre - span / 2, centre + span / 2};
    }

    std::mt19937 random;
};
