#include "Engine/Export/ExportCSV.h"

#include "Engine/Base/AppInfo.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/OutputFile.h"
#include "Engine/Export/CsvCellWriter.h"
#include "Engine/Export/CsvText.h"
#include "Engine/Export/SampleWalker.h"
#include "Engine/Graph/GraphChannelList.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Maths/MathPlan.h"
#include "Engine/Store/ChannelLists.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Clock.h"

namespace {

constexpr int kPercent = 100;
constexpr std::size_t kFlushBytes = std::size_t{256} * 1024;
constexpr int kRowsPerBlock = 128;

/// One exported channel: one column, or sixteen for an array.
struct eColumnSource {
    eColumnSource(const eChannelRef& ref, const eCsvSeparators& separators, bool stringizeEnums, wxString whyEmpty)
        : name(ref.name), reader(ref.target()), isArray(reader.channel().rawType() == eStorageType::U8x16),
          cells(reader.channel(), separators, stringizeEnums), fault(std::move(whyEmpty))
    {
    }

    /// A number written for a channel without samples would be taken for a value.
    [[nodiscard]] bool hasValues() const { return fault.empty(); }

    [[nodiscard]] int columnCount() const { return isArray ? kArraySampleBytes : 1; }

    void appendArray(eCsvBuffer& output, int tick)
    {
        for (const std::uint8_t element : reader.arrayValueAtTick(tick))
            cells.append(output, element);
    }

    wxString name;
    eChannelReader reader;
    bool isArray;
    eCsvCellWriter cells;
    wxString fault;  ///< why a math channel cannot be computed; empty for every other channel
};

wxString faultOf(const eMathPlan& plan, eChannelId id)
{
    const int position = theMathManager.findChannelIndex(id);
    return position >= 0 ? plan.fault(position) : wxString();
}

std::vector<eColumnSource> openColumns(const eGraphTab& tab, bool wholeRegistry, const eCsvSeparators& separators,
                                       bool stringizeEnums)
{
    eChoiceItemList list;
    if (wholeRegistry)
        listChannels(list, 0, kChannelSlotCount, false);
    else
        listGraphChannels(list, tab.graphs, false, false);

    const eMathPlan plan(theMathManager.channels());
    std::vector<eColumnSource> columns;
    for (const eChoiceItem& item : list) {
        eChannelRef ref = eChannelRef::fromId(static_cast<eChannelId>(item.value));
        ref.resolve();
        if (ref.target() != kNoChannel)
            columns.emplace_back(ref, separators, stringizeEnums, faultOf(plan, ref.target()));
    }
    return columns;
}

/// The tick as a channel: seconds with three decimals.
eLogChannel timeChannel()
{
    eLogChannel time;
    time.setDivider(kTicksPerSecond);
    time.decimals = 3;
    return time;
}

/// What the two row writers share: the header, the TIME cell, the row limit, progress, and the way out.
class eCsvRows {
public:
    eCsvRows(eOutputFile* stream, const eCsvSeparators& separators, int maxRows, eProgress* progress)
        : m_stream(stream), m_separator(separators.column), m_timeCells(m_time, separators, false), m_maxRows(maxRows),
          m_progress(progress)
    {
    }

    /// Returns the number of columns.
    int writeHeader(const std::vector<eColumnSource>& columns)
    {
        wxString header = csvField("TIME", m_separator);
        int count = 1;
        for (const eColumnSource& column : columns) {
            for (int element = 1; element <= column.columnCount(); ++element, ++count)
                header +=
                    csvField(column.isArray ? formatText("%s[%i]", column.name, element) : column.name, m_separator);
        }
        output.append(toUtf8(header + kCsvLineEnd));
        return count;
    }

    /// The row lies in the range from `firstTick` up to `endTick`.
    void beginRow(int tick, int firstTick, int endTick)
    {
        const auto percent = static_cast<int>(std::int64_t{tick - firstTick} * kPercent / (endTick - firstTick));
        if (m_progress && percent != m_percent)
            m_progress->update(m_percent = percent);
        m_timeCells.append(output, tick);
    }

    /// False when no further row is wanted, or could be written.
    [[nodiscard]] bool endRow()
    {
        output.append(kCsvLineEnd);
        if (m_stream && output.bytes().size() >= kFlushBytes) {
            m_stream->write(output.bytes());
            output.clear();
        }
        return ++m_rowCount != m_maxRows && (!m_stream || m_stream->ok());
    }

    void finish(wxString& text) const
    {
        if (m_stream)
            m_stream->write(output.bytes());
        else
            text = fromUtf8(output.bytes());
    }

    eCsvBuffer output;

private:
    eOutputFile* m_stream;
    wxString m_separator;
    eLogChannel m_time = timeChannel();
    eCsvCellWriter m_timeCells;
    int m_maxRows;
    int m_rowCount = 0;
    eProgress* m_progress;
    int m_percent = -1;
};

void writeSampleRows(eCsvRows& rows, std::vector<eColumnSource>& columns, const wxString& separator, int firstTick,
                     int endTick)
{
    const std::string emptyCell = toUtf8(separator);
    std::vector<eSampleWalker> walkers;
    int nextTick = kEndOfTime;
    for (const eColumnSource& column : columns)
        nextTick =
            std::min(nextTick, walkers.emplace_back(column.reader, column.hasValues() ? firstTick : kEndOfTime).tick());

    while (nextTick < endTick) {
        const int tick = std::exchange(nextTick, kEndOfTime);
        rows.beginRow(tick, firstTick, endTick);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            eSampleWalker& walker = walkers[i];
            eColumnSource& column = columns[i];
            if (walker.tick() != tick) {
                for (int cell = 0; cell < column.columnCount(); ++cell)
                    rows.output.append(emptyCell);
            } else {
                if (column.isArray)
                    column.appendArray(rows.output, tick);
                else
                    column.cells.append(rows.output, walker.raw());
                walker.next();
            }
            nextTick = std::min(nextTick, walker.tick());
        }
        if (!rows.endRow())
            return;
    }
}

int interpolatedRaw(eChannelReader& reader, int tick)
{
    const eSampleTicks around = reader.sampleTicksAround(tick);
    const int held = reader.valueAtTick(tick);
    if (around.before == tick || around.before == around.after)
        return held;
    const double rise = static_cast<double>(reader.valueAtTick(around.after)) - held;
    // Dividing last keeps a result that is whole from falling just short and being cut.
    return truncateToInt(rise * (tick - around.before) / (around.after - around.before) + held);
}

void readBlock(eChannelReader& reader, int firstTick, int step, bool interpolate, std::span<int> values)
{
    if (!interpolate || reader.channel().divider() <= 1.0) {
        reader.readValues(firstTick, step, values);
        return;
    }
    for (int row = 0; row < std::ssize(values); ++row)
        values[row] = interpolatedRaw(reader, firstTick + row * step);
}

/// Both ticks are multiples of `step`.
void writeEvenRows(eCsvRows& rows, std::vector<eColumnSource>& columns, const wxString& separator, int firstTick,
                   int endTick, int step, bool interpolate)
{
    const std::string emptyCell = toUtf8(separator);
    std::vector<std::array<int, kRowsPerBlock>> block(columns.size());
    for (int tick = firstTick; tick < endTick && !columns.empty();) {
        const int rowCount = std::min(kRowsPerBlock, (endTick - tick) / step);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].hasValues())
                readBlock(columns[i].reader, tick, step, interpolate, std::span(block[i]).first(rowCount));
        }

        for (int row = 0; row < rowCount; ++row, tick += step) {
            rows.beginRow(tick, firstTick, endTick);
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (!columns[i].hasValues())
                    rows.output.append(emptyCell);
                else if (columns[i].isArray)
                    columns[i].appendArray(rows.output, tick);
                else
                    columns[i].cells.append(rows.output, block[i][row]);
            }
            if (!rows.endRow())
                return;
        }
    }
}

void traceElapsedTime(std::int64_t start)
{
    const int seconds = truncateToInt(secondsSince(start));
    debugTrace("Elapsed time: %d minutes : %d seconds\n", seconds / 60, seconds % 60);
}

}  // namespace

eExportCSV::eExportCSV(const wxString& betweenColumns, const wxString& decimalPoint, int rowLimit, int ticksBetweenRows,
                       bool interpolateRows)
    : decimalSeparator(decimalPoint), columnSeparator(betweenColumns), maxRows(rowLimit),
      sampleDistance(ticksBetweenRows), interpolate(interpolateRows)
{
}

void eExportCSV::setFrequency(int frequencyIndex)
{
    fixedFrequency = frequencyIndex >= 0 && frequencyIndex < kFrequencyCount;
    sampleDistance = fixedFrequency ? theTicksPerSample[frequencyIndex] : 1;
}

bool eExportCSV::exportLog(const wxString& path, const eGraphTab& tab, int firstTick, int lastTick)
{
    eOutputFile file(path);
    std::unique_ptr<eProgress> progress;
    if (!theLogStore.batchMode && file.ok())
        progress = theNotifier().beginProgress(theAppCaption, "Exporting log...", kPercent, false);

    const std::int64_t start = performanceCounter();
    wxString unused;
    if (fixedFrequency)
        writeAtFixedFrequency(&file, unused, tab, firstTick, lastTick, allChannels, progress.get());
    else
        writeAtChannelTimes(&file, unused, tab, firstTick, lastTick, allChannels, progress.get());
    const bool saved = commit(file, path);
    traceElapsedTime(start);
    return saved;
}

int eExportCSV::writeAtChannelTimes(eOutputFile* stream, wxString& text, const eGraphTab& tab, int firstTick,
                                    int lastTick, bool wholeRegistry, eProgress* progress) const
{
    const eCsvSeparators separators{columnSeparator, decimalSeparator};
    std::vector<eColumnSource> columns = openColumns(tab, wholeRegistry, separators, stringizeEnums);
    eCsvRows rows(stream, separators, maxRows, progress);
    const int columnCount = rows.writeHeader(columns);
    writeSampleRows(rows, columns, columnSeparator, firstTick, lastTick);
    rows.finish(text);
    return columnCount;
}

int eExportCSV::writeAtFixedFrequency(eOutputFile* stream, wxString& text, const eGraphTab& tab, int firstTick,
                                      int lastTick, bool wholeRegistry, eProgress* progress) const
{
    const std::int64_t start = performanceCounter();
    const eCsvSeparators separators{columnSeparator, decimalSeparator};
    std::vector<eColumnSource> columns = openColumns(tab, wholeRegistry, separators, false);
    eCsvRows rows(stream, separators, maxRows, progress);
    const int columnCount = rows.writeHeader(columns);
    const int step = std::max(sampleDistance, 1);
    writeEvenRows(rows, columns, columnSeparator, firstTick / step * step, lastTick / step * step, step, interpolate);
    rows.finish(text);
    traceElapsedTime(start);
    return columnCount;
}

std::vector<eUncomputedColumn> eExportCSV::uncomputedColumns(const eGraphTab& tab) const
{
    std::vector<eUncomputedColumn> uncomputed;
    for (const eColumnSource& column : openColumns(tab, allChannels, {columnSeparator, decimalSeparator}, false)) {
        if (!column.hasValues())
            uncomputed.push_back({column.name, column.fault});
    }
    return uncomputed;
}

void eExportCSV::formatDecimal(wxString& text, const wxString& separator)
{
    text.Replace(",", ".");
    if (separator != ".")
        text.Replace(".", separator);
}
