#include "UI/Video/Overlay/OverlayLayout.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Graph/LapPass.h"
#include "UI/Theme/Scale.h"
#include "UI/Video/Overlay/BarGauge.h"
#include "UI/Video/Overlay/ClassicGauge.h"
#include "UI/Video/Overlay/GForceGauge.h"
#include "UI/Video/Overlay/TextGauge.h"
#include "UI/Video/Overlay/TrackMapGauge.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kVideoAspect = 16.0 / 9;
constexpr eRgb kThrottleColour{69, 194, 45};
constexpr eRgb kBrakeColour{181, 22, 27};

/// For a round gauge that is to take its size from its height.
constexpr double kAnyWidth = 1000000;

constexpr const char* kLapChannel = "vdx.track.lap";
constexpr const char* kLapTimeChannel = "vdx.track.lapTime";

eChannelRef named(const char* name)
{
    return {.name = name};
}

}  // namespace

wxRect videoAreaOf(wxSize window)
{
    const wxSize size = window.x > window.y * kVideoAspect ? wxSize(truncateToInt(window.y * kVideoAspect), window.y)
                                                           : wxSize(window.x, truncateToInt(window.x / kVideoAspect));
    return wxRect(size).CentreIn(wxRect(window));
}

eOverlayLayout::eOverlayLayout(eOverlayKind kind)
{
    if (kind == eOverlayKind::Track)
        addTrackGauges();
    else if (kind == eOverlayKind::Simple)
        addSimpleGauges();
}

template <typename Gauge, typename... Arguments>
void eOverlayLayout::add(const wxRect2DDouble& place, wxPoint2DDouble anchor, Arguments&&... arguments)
{
    m_entries.push_back({std::make_unique<Gauge>(std::forward<Arguments>(arguments)...), place, anchor});
}

void eOverlayLayout::addTrackGauges()
{
    // Three groups, each growing away from its corner of the picture.
    const wxPoint2DDouble bottomLeft(0.05, 0.9);
    add<eClassicGauge>({0.05, 0.7, 0, 0.1}, bottomLeft, named("@SPEED"));
    add<eBarGauge>({0.2, 0.7, 0.05, 0.2}, bottomLeft, named("@TPS"), kThrottleColour);
    add<eBarGauge>({0.25, 0.7, 0.05, 0.2}, bottomLeft, named("@BRAKE"), kBrakeColour);
    add<eTextGauge>({0.32, 0.7, 0.1, 0.09}, bottomLeft, named("@RPM"));
    add<eTextGauge>({0.32, 0.81, 0.1, 0.09}, bottomLeft, named("@GEAR"));
    add<eTextGauge>({0.43, 0.7, 0.1, 0.09}, bottomLeft, named(kLapChannel), "Lap");
    add<eTextGauge>({0.43, 0.81, 0.1, 0.09}, bottomLeft, named(kLapTimeChannel), "Time");
    add<eTrackMapGauge>({0.75, 0.1, 0.2, 0.2}, {0.95, 0.1});
    // The disc's diameter is a fifth of the picture's height.
    add<eGForceGauge>({0.85, 0.7, kAnyWidth, 0.1}, {0.85 + 0.2 / kVideoAspect, 0.9});
}

void eOverlayLayout::addSimpleGauges()
{
    const auto row = [](double top) { return wxRect2DDouble(0.05, top, 0.1, 0.07); };
    const wxPoint2DDouble bottomLeft(0.05, 0.97);
    add<eTextGauge>(row(0.45), bottomLeft, named(kLapChannel), "Lap");
    add<eTextGauge>(row(0.54), bottomLeft, named(kLapTimeChannel), "Time");
    add<eTextGauge>(row(0.63), bottomLeft, named("@SPEED"));
    add<eTextGauge>(row(0.72), bottomLeft, named("@RPM"));
    add<eTextGauge>(row(0.81), bottomLeft, named("@GEAR"));
    add<eTextGauge>(row(0.90), bottomLeft, named("@BOOST"));
}

void eOverlayLayout::fitToWindow(wxSize size)
{
    m_windowSize = size;
    m_fittedComparing = eLapComparison::current().active;
    m_still = wxBitmap();
    const wxRect area = videoAreaOf(size);
    setPointScale(1);
    for (eEntry& entry : m_entries)
        entry.grows = entry.gauge->leastSize(kSmallestGaugePointSize) != wxSize();
    placeGauges(area, 1);
    if (area.IsEmpty())
        return;

    // Which gauges stand apart at the size that the fractions give them (the bars of the "Track" layout touch).
    std::vector<std::pair<std::size_t, std::size_t>> apart;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (!m_entries[i].gauge->extent().Intersects(m_entries[j].gauge->extent()))
                apart.emplace_back(j, i);
        }
    }

    // The gauges grow with the text, as far as their values and names need to be written whole at the smallest
    // size. Where they would then cover each other or leave the window, the gauges that write take their least
    // sizes instead, side by side and in rows over the whole window, the black bands beside or above the picture
    // included, and the disc and the map take what room is left. Where that has no room for all of them, the least
    // needed are left out before anything is written smaller than the text scale's smallest size: one too large for
    // the window on its own, then the last in order, one by one. Only a window too small for any gauge at that size
    // writes smaller, down to the sizes of a text scale of 1.
    const double wanted = growthFor(kSmallestGaugePointSize);
    placeGauges(area, wanted);
    if (wanted == 1 || gaugesKeepClear(apart))
        return;
    std::vector<std::size_t> writing;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].grows)
            writing.push_back(i);
    }
    const int smallest = smallestPointsAtTextScaleOne();
    m_growth = 1;
    for (int points = kSmallestGaugePointSize; points >= smallest; --points) {
        const wxRect room = wxRect(size).Deflate(std::max(2, gaugeLineHeight(points) / 4));
        std::vector<std::size_t> kept = writing;
        std::erase_if(kept, [&](std::size_t i) { return !packGauges(room, points, {i}); });
        while (!packGauges(room, points, kept))
            kept.pop_back();
        if (!kept.empty() || points == smallest)
            break;
    }
    placeSilentGauges(area);
}

int eOverlayLayout::smallestPointsAtTextScaleOne()
{
    const double textScale = static_cast<double>(screenDpi().y) / kDesignDpi;
    return std::clamp(static_cast<int>(std::ceil(kSmallestGaugePointSize / textScale - 1e-9)), 1,
                      kSmallestGaugePointSize);
}

double eOverlayLayout::growthFor(int smallestPoints) const
{
    double wanted = 1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        eGauge& gauge = *m_entries[i].gauge;
        const wxSize least = gauge.leastSize(smallestPoints);
        // The size that the fractions give it.
        const wxSize has = m_fractionSizes[i];
        if (least.x > 0)
            wanted = std::max(wanted, static_cast<double>(least.x) / std::max(has.x, 1));
        if (least.y > 0)
            wanted = std::max(wanted, static_cast<double>(least.y) / std::max(has.y, 1));
    }
    return wanted;
}

bool eOverlayLayout::packGauges(const wxRect& room, int smallestPoints, const std::vector<std::size_t>& listed)
{
    setPointScale(static_cast<double>(smallestPoints) / kSmallestGaugePointSize);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].grows)
            leaveOut(i);
    }
    const int gap = std::max(2, gaugeLineHeight(smallestPoints) / 4);

    // A gauge in a column: its least size, its box, and where its extent lies from the box's corner.
    struct ePiece {
        std::size_t index;
        wxSize least;
        wxSize box;
        wxPoint offset;
        wxSize extent;
    };
    // The gauges of a column are as wide as its widest.
    const auto shapeColumn = [&](std::vector<ePiece>& column) {
        int width = 0;
        for (const ePiece& piece : column)
            width = std::max(width, piece.least.x);
        for (ePiece& piece : column) {
            eGauge& gauge = *m_entries[piece.index].gauge;
            piece.box = wxSize(piece.least.x > 0 ? width : 0, piece.least.y);
            gauge.place(wxRect(piece.box));
            piece.offset = gauge.extent().GetPosition();
            piece.extent = gauge.extent().GetSize();
        }
    };
    std::vector<std::vector<ePiece>> columns;
    for (std::size_t at = 0; at < listed.size();) {
        // The gauges that share a column in the fractions.
        std::size_t end = at + 1;
        while (end < listed.size() && m_entries[listed[end]].place.m_x == m_entries[listed[at]].place.m_x)
            ++end;
        std::vector<ePiece> column;
        for (; at < end; ++at)
            column.push_back({.index = listed[at], .least = m_entries[listed[at]].gauge->leastSize(smallestPoints)});
        shapeColumn(column);
        std::vector<ePiece> part;
        int height = 0;
        for (const ePiece& piece : column) {
            if (piece.extent.x > room.width || piece.extent.y > room.height)
                return false;
            if (!part.empty() && height + gap + piece.extent.y > room.height) {
                columns.push_back(std::move(part));
                part.clear();
                height = 0;
            }
            height += (part.empty() ? 0 : gap) + piece.extent.y;
            part.push_back(piece);
        }
        columns.push_back(std::move(part));
    }

    // Side by side from the bottom left, and in rows upwards. A column higher than the room left above the rows
    // below goes on in a column beside it.
    const auto sizeOf = [gap](const std::vector<ePiece>& column) {
        wxSize size(0, -gap);
        for (const ePiece& piece : column) {
            size.x = std::max(size.x, piece.extent.x);
            size.y += gap + piece.extent.y;
        }
        return size;
    };
    int left = room.x;
    int rowBottom = room.GetBottom() + 1;
    int rowTop = rowBottom;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (left > room.x && left + sizeOf(columns[c]).x > room.GetRight() + 1) {
            left = room.x;
            rowBottom = rowTop - gap;
        }
        std::vector<ePiece>& column = columns[c];
        std::size_t fitting = column.size();
        while (fitting > 1 && rowBottom - sizeOf({column.begin(), column.begin() + fitting}).y < room.y)
            --fitting;
        if (fitting < column.size()) {
            std::vector<ePiece> rest(column.begin() + fitting, column.end());
            column.resize(fitting);
            shapeColumn(column);
            shapeColumn(rest);
            columns.insert(columns.begin() + c + 1, std::move(rest));
        }
        const wxSize size = sizeOf(columns[c]);
        rowTop = std::min(rowTop, rowBottom - size.y);
        if (rowTop < room.y)
            return false;
        int top = rowBottom - size.y;
        for (const ePiece& piece : columns[c]) {
            m_entries[piece.index].gauge->place({wxPoint(left, top) - piece.offset, piece.box});
            m_entries[piece.index].shown = true;
            top += piece.extent.y + gap;
        }
        left += size.x + gap;
    }
    return true;
}

void eOverlayLayout::placeSilentGauges(const wxRect& area)
{
    // Smaller than this share of its own size, a disc or a map shows too little to be worth its room.
    constexpr double kLeastShare = 0.4;
    constexpr int kSteps = 10;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].grows)
            leaveOut(i);
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        eEntry& entry = m_entries[i];
        if (entry.grows)
            continue;
        const auto placeAt = [&](double share) {
            const wxRect2DDouble& place = entry.place;
            const double x = entry.anchor.m_x + (place.m_x - entry.anchor.m_x) * share;
            const double y = entry.anchor.m_y + (place.m_y - entry.anchor.m_y) * share;
            entry.gauge->place({area.x + truncateToInt(x * area.width), area.y + truncateToInt(y * area.height),
                                truncateToInt(place.m_width * share * area.width),
                                truncateToInt(place.m_height * share * area.height)});
            entry.shown = true;
            return keepsClear(i);
        };
        if (placeAt(1))
            continue;
        if (!placeAt(kLeastShare)) {
            leaveOut(i);
            continue;
        }
        double fits = kLeastShare;
        double fails = 1;
        for (int step = 0; step < kSteps; ++step) {
            const double middle = (fits + fails) / 2;
            (placeAt(middle) ? fits : fails) = middle;
        }
        placeAt(fits);
    }
}

bool eOverlayLayout::keepsClear(std::size_t index) const
{
    const wxRect extent = m_entries[index].gauge->extent();
    if (!wxRect(m_windowSize).Contains(extent))
        return false;
    for (std::size_t j = 0; j < m_entries.size(); ++j) {
        if (j != index && m_entries[j].shown && m_entries[j].gauge->extent().Intersects(extent))
            return false;
    }
    return true;
}

void eOverlayLayout::leaveOut(std::size_t index)
{
    m_entries[index].shown = false;
    m_entries[index].gauge->place(wxRect());
}

void eOverlayLayout::setPointScale(double scale)
{
    m_pointScale = scale;
    for (const eEntry& entry : m_entries)
        entry.gauge->setPointScale(scale);
}

void eOverlayLayout::placeGauges(const wxRect& area, double growth)
{
    m_growth = growth;
    if (growth == 1)
        m_fractionSizes.clear();
    for (auto& [gauge, place, anchor, grows, shown] : m_entries) {
        shown = true;
        const double own = grows ? growth : 1;
        const double x = anchor.m_x + (place.m_x - anchor.m_x) * own;
        const double y = anchor.m_y + (place.m_y - anchor.m_y) * own;
        gauge->place({area.x + truncateToInt(x * area.width), area.y + truncateToInt(y * area.height),
                      truncateToInt(place.m_width * own * area.width),
                      truncateToInt(place.m_height * own * area.height)});
        if (growth == 1)
            m_fractionSizes.push_back(gauge->box().GetSize());
    }
}

bool eOverlayLayout::gaugesKeepClear(const std::vector<std::pair<std::size_t, std::size_t>>& apart) const
{
    const wxRect window(m_windowSize);
    return std::ranges::all_of(m_entries,
                               [&](const eEntry& entry) { return window.Contains(entry.gauge->extent()); }) &&
           std::ranges::none_of(apart, [&](const auto& pair) {
               return m_entries[pair.first].gauge->extent().Intersects(m_entries[pair.second].gauge->extent());
           });
}

void eOverlayLayout::drawGauges(wxDC& dc, const eCursorTicks& ticks)
{
    if (m_fittedComparing != eLapComparison::current().active)
        fitToWindow(m_windowSize);
    if (wxRect(m_windowSize).IsEmpty()) {
        for (const eEntry& entry : m_entries)
            entry.gauge->draw(dc, ticks);
        return;
    }
    // The still parts of all the gauges, as they would be painted now: the size of a pixel and of a point, and each
    // gauge's own key.
    wxString key =
        wxString::Format("%g %d %d %g\n", dc.GetContentScaleFactor(), theScreenDpi.x, theScreenDpi.y, m_pointScale);
    for (const eEntry& entry : m_entries)
        key << entry.gauge->stillKey() << '\n';
    if (!m_still.IsOk() || key != m_stillKey) {
        m_stillKey = key;
        m_still.CreateWithDIPSize(m_windowSize, dc.GetContentScaleFactor());
        wxMemoryDC still(m_still);
        still.SetBackground(*wxBLACK_BRUSH);
        still.Clear();
        for (const eEntry& entry : m_entries)
            entry.gauge->drawStill(still);
    }
    dc.DrawBitmap(m_still, 0, 0);
    for (const eEntry& entry : m_entries)
        entry.gauge->drawMoving(dc, ticks);
}

wxRegion eOverlayLayout::shape() const
{
    if (m_entries.empty() || wxRect(m_windowSize).IsEmpty())
        return {};
    constexpr int kOpaqueDepth = 24;
    wxBitmap picture(m_windowSize, kOpaqueDepth);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        for (const eEntry& entry : m_entries)
            entry.gauge->drawShape(dc);
    }
    return {picture, *wxWHITE};
}
