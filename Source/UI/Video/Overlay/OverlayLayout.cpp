#include "UI/Video/Overlay/OverlayLayout.h"

#include "Engine/Base/Saturate.h"
#include "UI/Video/Overlay/BarGauge.h"
#include "UI/Video/Overlay/ClassicGauge.h"
#include "UI/Video/Overlay/GForceGauge.h"
#include "UI/Video/Overlay/TextGauge.h"
#include "UI/Video/Overlay/TrackMapGauge.h"

#include <wx/dcmemory.h>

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
void eOverlayLayout::add(const wxRect2DDouble& place, Arguments&&... arguments)
{
    m_entries.push_back({std::make_unique<Gauge>(std::forward<Arguments>(arguments)...), place});
}

void eOverlayLayout::addTrackGauges()
{
    add<eClassicGauge>({0.05, 0.7, 0, 0.1}, named("@SPEED"));
    add<eBarGauge>({0.2, 0.7, 0.05, 0.2}, named("@TPS"), kThrottleColour);
    add<eBarGauge>({0.25, 0.7, 0.05, 0.2}, named("@BRAKE"), kBrakeColour);
    add<eTextGauge>({0.32, 0.7, 0.1, 0.09}, named("@RPM"));
    add<eTextGauge>({0.32, 0.81, 0.1, 0.09}, named("@GEAR"));
    add<eTextGauge>({0.43, 0.7, 0.1, 0.09}, named(kLapChannel), "Lap");
    add<eTextGauge>({0.43, 0.81, 0.1, 0.09}, named(kLapTimeChannel), "Time");
    add<eTrackMapGauge>({0.75, 0.1, 0.2, 0.2});
    add<eGForceGauge>({0.85, 0.7, kAnyWidth, 0.1});
}

void eOverlayLayout::addSimpleGauges()
{
    const auto row = [](double top) { return wxRect2DDouble(0.05, top, 0.1, 0.07); };
    add<eTextGauge>(row(0.45), named(kLapChannel), "Lap");
    add<eTextGauge>(row(0.54), named(kLapTimeChannel), "Time");
    add<eTextGauge>(row(0.63), named("@SPEED"));
    add<eTextGauge>(row(0.72), named("@RPM"));
    add<eTextGauge>(row(0.81), named("@GEAR"));
    add<eTextGauge>(row(0.90), named("@BOOST"));
}

void eOverlayLayout::fitToWindow(wxSize size)
{
    m_windowSize = size;
    const wxRect area = videoAreaOf(size);
    for (const auto& [gauge, place] : m_entries) {
        gauge->place({area.x + truncateToInt(place.m_x * area.width), area.y + truncateToInt(place.m_y * area.height),
                      truncateToInt(place.m_width * area.width), truncateToInt(place.m_height * area.height)});
    }
}

void eOverlayLayout::drawGauges(wxDC& dc, const eCursorTicks& ticks)
{
    for (const eEntry& entry : m_entries)
        entry.gauge->draw(dc, ticks);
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
