#include "Engine/Export/CsvCellWriter.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Export/CsvText.h"
#include "Engine/Export/ExportCSV.h"

namespace {

constexpr const char* kNumberCharacters = "-0123456789";
constexpr std::size_t kLongestNumberCell = 16;  // sign, ten digits, point and separator

/// Below this the whole number fits an int, and scaling to the last decimal errs by far less than the margin.
constexpr double kMaxUnits = 2147483647.0;
constexpr double kTieMargin = 1e-4;

bool isOneByte(const wxString& text)
{
    return text.length() == 1 && text.IsAscii();
}

int digitCount(std::uint32_t number)
{
    int count = 1;
    for (std::uint64_t limit = 10; number >= limit; limit *= 10)
        ++count;
    return count;
}

}  // namespace

eCsvCellWriter::eCsvCellWriter(const eLogChannel& channel, const eCsvSeparators& separators, bool stringizeEnums)
    : m_scaling(channel.scaling()), m_showsName(stringizeEnums && channel.quantity() == kEnumerationQuantity),
      m_channel(&channel), m_separators(separators)
{
    // Zero shows the channel's form: "0", "0.00" or "0x0000".
    const wxString zero = channel.formatValue(0);
    const wxString point = separators.decimal.empty() ? wxString(decimalSeparator()) : separators.decimal;
    const bool needsNoQuotes =
        !(point + kNumberCharacters).Contains(separators.column) && !point.Contains('\r') && !point.Contains('\n');
    m_isPlainNumber =
        !m_showsName && !zero.StartsWith("0x") && isOneByte(point) && isOneByte(separators.column) && needsNoQuotes;
    if (!m_isPlainNumber)
        return;
    m_point = point[0];
    m_separator = separators.column[0];
    m_decimals = std::max(static_cast<int>(zero.length()) - 2, 0);
    m_unitsPerOne = std::pow(10.0, m_decimals);
}

bool eCsvCellWriter::appendDigits(eCsvBuffer& output, double value) const
{
    const double exactUnits = std::abs(value) * m_unitsPerOne;
    if (!(exactUnits < kMaxUnits))
        return false;
    auto units = static_cast<std::uint32_t>(truncateToInt(exactUnits + 0.5));
    // Whole numbers are cut, not rounded, so theirs must be exact.
    if (std::abs(exactUnits - units) > (m_decimals > 0 ? 0.5 - kTieMargin : 0.0))
        return false;

    const int decimals = m_decimals;
    char* start = output.room(kLongestNumberCell);
    if (units != 0 && std::signbit(value))  // as the channel's text, never "-0.0"
        *start++ = '-';
    char* const end = start + (decimals > 0 ? std::max(digitCount(units), decimals + 1) + 1 : digitCount(units));
    char* place = end;
    const auto takeDigit = [&] {
        *--place = static_cast<char>('0' + units % 10);
        units /= 10;
    };
    if (decimals > 0) {
        for (int i = 0; i < decimals; ++i)
            takeDigit();
        *--place = m_point;
    }
    while (place != start)
        takeDigit();
    *end = m_separator;
    output.advanceTo(end + 1);
    return true;
}

void eCsvCellWriter::appendText(eCsvBuffer& output, int raw)
{
    if (m_lastRaw != raw) {
        m_lastRaw = raw;
        m_lastText = toUtf8(csvField(textOf(m_scaling.toPhysical(raw)), m_separators.column));
    }
    output.append(m_lastText);
}

wxString eCsvCellWriter::textOf(double value) const
{
    if (m_showsName && !m_channel->bitfieldList()) {
        const int number = truncateToInt(value);
        const eParamList* list = m_channel->paramList();
        return (list ? list->valueName(number) : wxString(kInvalidValueName)) + " (" + intToString(number) + ")";
    }
    wxString text = m_channel->formatValue(value);
    if (!m_showsName && !m_separators.decimal.empty())
        eExportCSV::formatDecimal(text, m_separators.decimal);
    return text;
}
