// Writes channels as CSV: UTF-8, a separator after every field, CR LF after every line.
#pragma once

#include "Engine/Export/GraphLogExporter.h"

class eProgress;

/// A column of a math channel that cannot be computed: its cells stay empty, at a fixed frequency too, where every
/// other column holds a value in every row.
struct eUncomputedColumn {
    wxString name;
    wxString reason;  ///< the formula's first errors, or what else keeps it from being computed
};

class eExportCSV : public eGraphLogExporter {
public:
    static constexpr int kNoRowLimit = -1;

    eExportCSV(const wxString& betweenColumns, const wxString& decimalPoint, int rowLimit = kNoRowLimit,
               int ticksBetweenRows = 1, bool interpolateRows = false);

    wxString decimalSeparator;  ///< empty for the user's own
    wxString columnSeparator;
    int maxRows;
    int sampleDistance;  ///< ticks between rows at a fixed frequency
    bool interpolate;    ///< at a fixed frequency, and only channels whose divider is above 1
    bool fixedFrequency = false;
    bool allChannels = false;     ///< the whole registry in place of the tab's channels
    bool stringizeEnums = false;  ///< "Name (3)" in place of "3"; not at a fixed frequency

    /// Sets `fixedFrequency` and `sampleDistance`; `kNoFrequency` asks for the channels' own times.
    void setFrequency(int frequencyIndex);

    /// Shows its progress, except in batch mode.
    [[nodiscard]] bool exportLog(const wxString& path, const eGraphTab& tab, int firstTick, int lastTick) override;

    // The row writers write to `stream`, or without one replace `text`. They return the number of columns.

    /// A row for each tick at which a channel has a sample; the other channels' cells stay empty.
    int writeAtChannelTimes(eOutputFile* stream, wxString& text, const eGraphTab& tab, int firstTick, int lastTick,
                            bool wholeRegistry, eProgress* progress) const;

    /// A full row at each multiple of `sampleDistance`; both ends of the range are rounded down to one.
    int writeAtFixedFrequency(eOutputFile* stream, wxString& text, const eGraphTab& tab, int firstTick, int lastTick,
                              bool wholeRegistry, eProgress* progress) const;

    /// Those columns of the tab, or of the registry with `allChannels`, in column order.
    [[nodiscard]] std::vector<eUncomputedColumn> uncomputedColumns(const eGraphTab& tab) const;

    /// Puts the separator in the place of a number's point or comma.
    static void formatDecimal(wxString& text, const wxString& separator);
};
