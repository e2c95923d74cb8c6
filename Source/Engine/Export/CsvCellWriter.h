// Turns one channel's raw samples into CSV cells.
#pragma once

#include "Engine/Channels/LogChannel.h"
#include "Engine/Export/CsvBuffer.h"

#include <optional>
#include <string>

struct eCsvSeparators {
    wxString column;
    wxString decimal;  ///< empty for the user's own
};

/// The text is always that of `eLogChannel::formatValue`. An hour holds millions of cells, so plain decimal numbers
/// are written digit by digit; all others go through that function, once for each change of the value.
class eCsvCellWriter {
public:
    /// The channel must outlive the writer.
    eCsvCellWriter(const eLogChannel& channel, const eCsvSeparators& separators, bool stringizeEnums);

    /// The cell and its separator.
    void append(eCsvBuffer& output, int raw)
    {
        if (!m_isPlainNumber || !appendDigits(output, m_scaling.toPhysical(raw)))
            appendText(output, raw);
    }

private:
    /// False, with nothing written, for a value that is too large or too close to a tie to be rounded here.
    [[nodiscard]] bool appendDigits(eCsvBuffer& output, double value) const;
    void appendText(eCsvBuffer& output, int raw);
    [[nodiscard]] wxString textOf(double value) const;

    eScaling m_scaling;
    double m_unitsPerOne = 1;  ///< 10 to the power of `m_decimals`
    int m_decimals = 0;
    char m_point = '.';
    char m_separator = ',';
    bool m_isPlainNumber = false;
    bool m_showsName;

    const eLogChannel* m_channel;
    eCsvSeparators m_separators;
    std::optional<int> m_lastRaw;
    std::string m_lastText;
};
