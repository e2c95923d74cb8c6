#include "Engine/Analysis/SectionTable.h"

#include "Engine/Analysis/SectionBests.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/LapTimeText.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Track/DragRuns.h"

#include <wx/translation.h>

namespace {

constexpr const char* kNoValue = "-";

eSectionLayout chooseLayout(bool showSectors)
{
    if (theDesktopType == eProjectType::Drag)
        return eSectionLayout::Drag;
    if (theReferenceTrack.isEmpty() || !theLapTable.hasSectionTimes())
        return eSectionLayout::LapOnly;
    return showSectors ? eSectionLayout::Sectors : eSectionLayout::Segments;
}

std::vector<wxString> sectionLabels(eSectionLayout layout)
{
    std::vector<wxString> labels;
    if (layout == eSectionLayout::Drag) {
        labels.assign(eDragDistanceNames.begin(), eDragDistanceNames.end());
    } else if (layout == eSectionLayout::Sectors) {
        for (int sector = 0; sector < theReferenceTrack.sectorCount(); ++sector)
            labels.push_back("Sector S" + intToString(sector + 1));
    } else if (layout == eSectionLayout::Segments) {
        int straights = 0;
        int turns = 0;
        for (const eTrackSegment& segment : theReferenceTrack.segments()) {
            labels.push_back(segment.type == eSegmentType::Straight ? "Straight " + intToString(++straights)
                                                                    : "Turn " + intToString(++turns));
        }
    }
    return labels;
}

wxString timeText(int milliseconds)
{
    return milliseconds < 0 ? wxString(kNoValue) : formatLapTimeMs(milliseconds);
}

int lapMilliseconds(int lap)
{
    return theLogStore.laps[lap].duration() * kMillisecondsPerTick;
}

class eSectionTableBuilder {
public:
    eSectionTableBuilder(const eSectionTimesSettings& settings, eSectionLayout layout)
        : m_settings(settings), m_layout(layout), m_reader(settings.channel.id), m_labels(sectionLabels(layout)),
          m_sections(static_cast<int>(m_labels.size()))
    {
        for (int lap = 0; lap < theLapTable.totalLaps(); ++lap) {
            m_times.push_back(timesOf(lap));
            m_laps.push_back(emptyLapColumn(lap));
        }
    }

    eSectionTable build()
    {
        for (int section = 0; section < m_sections; ++section)
            fillSectionRow(section);
        fillTotalRow();
        if (m_settings.isTime)
            markBests();
        styleExcludedLaps();
        m_labels.push_back(_("Total lap"));
        return {m_layout, m_labels, arrangeColumns()};
    }

private:
    [[nodiscard]] bool followsTrack() const
    {
        return m_layout == eSectionLayout::Segments || m_layout == eSectionLayout::Sectors;
    }

    [[nodiscard]] eTimedLap timesOf(int lap) const
    {
        eTimedLap times{.file = theLapTable.fileOfLap(lap), .excluded = theExcludedRanges.contains(lap)};
        for (int section = 0; section < m_sections; ++section) {
            times.sections.push_back(m_layout == eSectionLayout::Sectors ? theLapTable.sectorDuration(lap, section)
                                                                         : theLapTable.sectionDuration(lap, section));
        }
        if (followsTrack())
            times.total = theLapTable.sectionTimeAt(lap, theReferenceTrack.segmentCount() - 1);
        else
            times.total = theLogStore.laps[lap].complete ? lapMilliseconds(lap) : kMissingTime;
        return times;
    }

    [[nodiscard]] eSectionColumn emptyColumn(eSectionColumnKind kind, const wxString& label) const
    {
        return {kind, label, std::nullopt, std::vector<eSectionCell>(m_sections + 1)};
    }

    [[nodiscard]] eSectionColumn emptyLapColumn(int lap) const
    {
        const bool isDrag = m_layout == eSectionLayout::Drag;
        eSectionColumn column =
            isDrag && m_times[lap].sections.front() == kMissingTime
                ? emptyColumn(eSectionColumnKind::HiddenRun, {})
                : emptyColumn(eSectionColumnKind::Lap, (isDrag ? _("Run ") : _("Lap ")) + theLapTable.lapLabel(lap));
        column.lap = lap;
        return column;
    }

    [[nodiscard]] wxString valueText(std::optional<double> value) const
    {
        return value ? formatRounded(*value, m_reader.channel().displayDecimals()) : wxString(kNoValue);
    }

    std::optional<double> sectionSummary(int lap, int section)
    {
        if (m_layout == eSectionLayout::Drag)
            return dragSectionChannelSummary(section, lap, m_settings.parameter, m_reader);
        if (m_layout == eSectionLayout::Sectors)
            return computeLapChannelSummary(lap, section, m_reader, m_settings.parameter);
        return segmentChannelSummary(section, lap, m_settings.parameter, m_reader);
    }

    void fillSectionRow(int section)
    {
        std::vector<std::optional<double>> counted(m_laps.size());
        for (int lap = 0; lap < std::ssize(m_laps); ++lap) {
            const int time = m_times[lap].sections[section];
            std::optional<double> value;
            if (!m_settings.isTime)
                value = sectionSummary(lap, section);
            else if (time != kMissingTime)
                value = time;
            m_laps[lap].cells[section].text = m_settings.isTime ? timeText(time) : valueText(value);
            if (!m_times[lap].excluded)
                counted[lap] = value;
        }
        if (m_settings.gradient != eGradient::None)
            colourRow(section, rowColourFractions(std::move(counted)));
    }

    void colourRow(int section, const std::vector<std::optional<double>>& fractions)
    {
        for (std::size_t lap = 0; lap < fractions.size(); ++lap) {
            if (const std::optional<double> fraction = fractions[lap])
                m_laps[lap].cells[section].shade = gradientColour(*fraction, m_settings.gradient, {});
        }
    }

    wxString totalText(int lap)
    {
        if (!m_settings.isTime)
            return valueText(computeLapChannelSummary(lap, kWholeLap, m_reader, m_settings.parameter));
        if (m_layout == eSectionLayout::LapOnly)
            return formatLapTimeTicks(theLogStore.laps[lap].duration());
        return timeText(followsTrack() ? m_times[lap].total : lapMilliseconds(lap));
    }

    void fillTotalRow()
    {
        for (int lap = 0; lap < std::ssize(m_laps); ++lap)
            m_laps[lap].cells.back() = {totalText(lap), eSectionCellStyle::Total};
    }

    void markBests()
    {
        if (const std::optional<int> best = findBestLap(m_times)) {
            for (int section = 0; section < m_sections; ++section)
                m_laps[*best].cells[section].markBestLap = true;
            m_laps[*best].cells.back().style = eSectionCellStyle::BestLapTotal;
        }
        if (m_layout != eSectionLayout::LapOnly)
            addVirtualBest();
        if (followsTrack())
            addRollingBest();
    }

    eSectionColumn& addSummaryColumn(const wxString& label, const eCompositeLap& laps, eSectionCellStyle totalStyle)
    {
        eSectionColumn& column = m_summaries.emplace_back(emptyColumn(eSectionColumnKind::Summary, label));
        for (int section = 0; section < m_sections; ++section) {
            const std::optional<int> lap = laps[section];
            column.cells[section].text = timeText(lap ? m_times[*lap].sections[section] : kMissingTime);
        }
        column.cells.back() = {timeText(compositeTime(m_times, laps)), totalStyle};
        return column;
    }

    void addVirtualBest()
    {
        const eCompositeLap laps = computeVirtualBest(m_times);
        eSectionColumn& column = addSummaryColumn(_("Virtual best"), laps, eSectionCellStyle::VirtualBestTotal);
        for (int section = 0; section < m_sections; ++section) {
            column.cells[section].style = eSectionCellStyle::VirtualBest;
            if (const std::optional<int> lap = laps[section])
                m_laps[*lap].cells[section].style = eSectionCellStyle::SectionBest;
        }
    }

    void addRollingBest()
    {
        const eCompositeLap laps = computeRollingBest(m_times);
        eSectionColumn& column = addSummaryColumn(_("Rolling best"), laps, eSectionCellStyle::RollingBestTotal);
        for (int section = 0; section < m_sections; ++section) {
            column.cells[section].markRollingBest = true;
            if (const std::optional<int> lap = laps[section])
                m_laps[*lap].cells[section].markRollingBest = true;
        }
    }

    void styleExcludedLaps()
    {
        for (std::size_t lap = 0; lap < m_laps.size(); ++lap) {
            if (!m_times[lap].excluded)
                continue;
            for (eSectionCell& cell : m_laps[lap].cells)
                cell.style = eSectionCellStyle::Excluded;
        }
    }

    [[nodiscard]] eSectionColumn colourStrip() const
    {
        eSectionColumn strip = emptyColumn(eSectionColumnKind::Strip, {});
        for (int section = 0; section < m_sections; ++section) {
            if (m_layout == eSectionLayout::Sectors)
                strip.cells[section].shade = eReferenceTrack::paletteColour(section);
            else if (section < theReferenceTrack.segmentCount())
                strip.cells[section].shade = segmentTypeColour(theReferenceTrack.segments()[section]);
        }
        strip.cells.back().style = eSectionCellStyle::Total;
        return strip;
    }

    [[nodiscard]] std::vector<eSectionColumn> arrangeColumns() const
    {
        std::vector<eSectionColumn> columns{colourStrip()};
        for (int file = 0; file < theLapTable.fileCount(); ++file) {
            const int first = theLapTable.firstLapOfFile(file);
            if (file > 0) {
                columns.push_back(emptyColumn(eSectionColumnKind::Separator, " "));
                if (first > 0)
                    columns.back().lap = first - 1;
            }
            columns.insert(columns.end(), m_laps.begin() + first, m_laps.begin() + first + theLapTable.lapCount(file));
        }
        columns.insert(columns.end(), m_summaries.begin(), m_summaries.end());
        return columns;
    }

    const eSectionTimesSettings& m_settings;
    eSectionLayout m_layout;
    eChannelReader m_reader;
    std::vector<wxString> m_labels;
    int m_sections;
    eTimedLaps m_times;
    std::vector<eSectionColumn> m_laps;
    std::vector<eSectionColumn> m_summaries;
};

}  // namespace

std::optional<int> eSectionTable::lapOfColumn(int column) const
{
    const bool exists = column >= 0 && column < std::ssize(columns);
    return exists && columns[column].kind != eSectionColumnKind::Separator ? columns[column].lap : std::nullopt;
}

eSectionTable buildSectionTable(const eSectionTimesSettings& settings, bool showSectors)
{
    if (theLapTable.totalLaps() == 0)
        return {};
    return eSectionTableBuilder(settings, chooseLayout(showSectors)).build();
}
