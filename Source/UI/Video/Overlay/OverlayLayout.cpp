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
    // size. Where they would then cover each other or leave the window, all their writing becomes smaller together,
    // down to its sizes at a text scale of 1; where even those are too large, the gauges grow as far as they can,
    // and their texts shorten.
    const int smallest = smallestPointsAtTextScaleOne();
    for (int points = kSmallestGaugePointSize; points >= smallest; --points) {
        const double wanted = growthFor(points);
        placeGauges(area, wanted);
        const bool clear = wanted == 1 || gaugesKeepClear(apart);
        if (clear || points == smallest) {
            setPointScale(static_cast<double>(points) / kSmallestGaugePointSize);
            if (!clear)
                growAsFarAsClear(area, wanted, apart);
            return;
        }
    }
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

void eOverlayLayout::growAsFarAsClear(const wxRect& area, double wanted,
                                      const std::vector<std::pair<std::size_t, std::size_t>>& apart)
{
    double fits = 1;
    constexpr int kSteps = 12;
    for (int step = 0; step < kSteps; ++step) {
        const double middle = (fits + wanted) / 2;
        placeGauges(area, middle);
        (gaugesKeepClear(apart) ? fits : wanted) = middle;
    }
    placeGauges(area, fits);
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
    for (const auto& [gauge, place, anchor, grows] : m_entries) {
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
