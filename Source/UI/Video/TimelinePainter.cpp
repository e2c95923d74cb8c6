#include "UI/Video/TimelinePainter.h"

#include "Engine/Channels/Ticks.h"
#include "Engine/Graph/AxisText.h"
#include "Engine/Graph/LapPass.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/VideoFileSet.h"
#include "Engine/Video/VideoTime.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"

#include <wx/filename.h>
#include <wx/mstream.h>

namespace {

constexpr eSchemeColour kStripBackground{{0, 0, 0}, {176, 176, 192}};
constexpr eSchemeColour kLine{{220, 220, 220}, {32, 32, 128}};

constexpr int kStripHeight = 20;
constexpr int kLabelMargin = 5;
constexpr int kFontPoints = 9;
constexpr double kWidestName = 0.9;

double timeOfTick(int tick)
{
    return static_cast<double>(tick) * kMillisecondsPerTick;
}

/// Labels show whole seconds, cut toward zero.
wxString timeLabel(int time)
{
    return formatTimeMs(time - time % 1000, false);
}

/// Not OK without a picture.
wxBitmap scaledThumbnail(const eThumbnail& thumbnail, int height)
{
    if (!thumbnail)
        return {};
    wxMemoryInputStream stream(thumbnail->data(), thumbnail->size());
    const wxImage image(stream);
    const int width = image.IsOk() ? image.GetWidth() * height / image.GetHeight() : 0;
    return width > 0 ? wxBitmap(image.Scale(width, height, wxIMAGE_QUALITY_HIGH)) : wxBitmap();
}

/// Neighbours share a border, and the time at it is written once.
void drawTimeStrip(wxDC& dc, const eTimelineScale& scale, const wxRect& strip)
{
    fillRect(dc, strip, kStripBackground());
    fillRect(dc, levelLine(0, strip.width, strip.y), kPlotEdge());
    for (const eVideoFile& file : theVideoFiles.files()) {
        const eTimelineScale::Block block = scale.blockOf(file);
        const wxString start = timeLabel(file.start);
        const wxString end = timeLabel(file.end());
        const wxSize endSize = textExtent(dc, end);
        if (textExtent(dc, start).x + endSize.x + 2 * kLabelMargin >= block.right - block.left)
            continue;
        const int y = strip.y + std::min(kLabelMargin, strip.height - endSize.y);
        if (&file == &theVideoFiles.files().front())
            drawText(dc, start, block.left + kLabelMargin, y);
        drawText(dc, end, block.right - endSize.x - kLabelMargin, y);
    }
}

void drawName(wxDC& dc, const eVideoFile& file, const wxRect& block)
{
    const wxString name = wxFileName(file.path).GetFullName();
    const int width = textExtent(dc, name).x;
    if (width < kWidestName * block.width)
        drawText(dc, name, block.x + (block.width - width) / 2, block.height / 2);
}

void drawBorders(wxDC& dc, const eTimelineScale& scale, int height)
{
    for (int index = 0; index < theVideoFiles.count(); ++index) {
        const eTimelineScale::Block block = scale.blockOf(theVideoFiles.files()[index]);
        const int width = index == theVideoFiles.selectedFile ? 2 : 1;
        fillRect(dc, {block.left, 0, width, height}, kLine());
        fillRect(dc, {block.right + 1 - width, 0, width, height}, kLine());
    }
}

/// All but the logs, or all but the base lap of a comparison.
void drawNoDataAreas(wxDC& dc, const eTimelineScale& scale, wxSize area)
{
    const eLapComparison comparison = eLapComparison::current();
    const eLogLap shown =
        comparison.active ? theLogStore.laps[comparison.baseLap] : eLogLap{.endTick = theLogStore.visibleLength()};
    const int left = scale.xOf(timeOfTick(shown.startTick));
    const int right = scale.xOf(timeOfTick(shown.endTick));
    drawMarkerBitmap(dc, {0, 0, left, area.y}, false);
    drawMarkerBitmap(dc, {right, 0, area.x - right, area.y}, false);
}

void drawCursors(wxDC& dc, const eTimelineScale& scale, wxSize area)
{
    const auto drawCursor = [&](eVideoSide side, const wxColour& colour) {
        fillRect(dc, uprightLine(nearPixel(scale.xOf(timeShownBy(side)), wxRect(area)), 0, area.y), colour);
    };
    if (!eLapComparison::current().active)
        return drawCursor(eVideoSide::Main, kLine());
    drawCursor(eVideoSide::Main, kBaseLapMark());
    drawCursor(eVideoSide::Comparison, kComparedLapMark());
}

}  // namespace

eTimelineScale::eTimelineScale(int width)
    : m_width(std::max(width, 1)), m_start(std::min(theVideoFiles.getStartTime(), 0)),
      m_span(std::max<double>(timeOfTick(theLogStore.tickCount), theVideoFiles.getEndTime()) - m_start)
{
}

int eTimelineScale::xOf(double time) const
{
    return isEmpty() ? 0 : truncateToInt(m_width * (time - m_start) / m_span);
}

int eTimelineScale::timeAt(int x) const
{
    return truncateToInt(m_start + x * m_span / m_width);
}

eTimelineScale::Block eTimelineScale::blockOf(const eVideoFile& file) const
{
    return {xOf(file.start), std::min(xOf(file.end()), m_width - 1)};
}

int eTimelineScale::fileAt(int x) const
{
    for (int index = 0; index < theVideoFiles.count(); ++index) {
        const Block block = blockOf(theVideoFiles.files()[index]);
        if (block.left <= x && x < block.right)
            return index;
    }
    return kNoVideoFile;
}

void eTimelinePainter::draw(wxDC& dc, wxSize size)
{
    const eTimelineScale scale(size.x);
    const wxSize fileArea(size.x, std::max(size.y - scaledX(kStripHeight), 0));
    fillRect(dc, wxRect(size), kPlotBackground());
    useText(dc, wxFontInfo(kFontPoints), kTextColour());
    drawTimeStrip(dc, scale, {0, fileArea.y, size.x, size.y - fileArea.y});
    if (scale.isEmpty())
        return;

    drawFiles(dc, scale, fileArea.y);
    drawBorders(dc, scale, size.y);
    if (theVideoFiles.followsLog())
        drawNoDataAreas(dc, scale, fileArea);
    drawCursors(dc, scale, fileArea);
}

void eTimelinePainter::drawFiles(wxDC& dc, const eTimelineScale& scale, int height)
{
    std::map<eThumbnail, wxBitmap> known = std::exchange(m_thumbnails, {});
    if (std::exchange(m_thumbnailHeight, height) != height)
        known.clear();

    for (const eVideoFile& file : theVideoFiles.files()) {
        const auto found = known.find(file.thumbnail);
        const wxBitmap picture = found == known.end() ? scaledThumbnail(file.thumbnail, height) : found->second;
        m_thumbnails[file.thumbnail] = picture;

        const eTimelineScale::Block block = scale.blockOf(file);
        const wxRect area(block.left, 0, block.right - block.left, height);
        if (!picture.IsOk()) {
            drawName(dc, file, area);
        } else if (!area.IsEmpty()) {
            const wxDCClipper clip(dc, area);
            for (int x = block.left; x < block.right; x += picture.GetWidth())
                dc.DrawBitmap(picture, x, 0);
        }
    }
}
