#include "UI/Track/TrackPainting.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Map/MapView.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Theme/Scale.h"

#include <wx/dc.h>
#include <wx/graphics.h>

namespace {

constexpr double kLineWidthAtZoomOne = 8;

/// Beyond the window, more than half of any pen.
constexpr int kClipMargin = 100;

/// A path that crosses itself often takes far longer to stroke than its pieces do.
constexpr std::size_t kPointsPerStroke = 128;

constexpr int kHintMargin = 10;

/// Cuts the line down to its part in the window and its margin; false when it has none.
bool clipLine(wxPoint& from, wxPoint& to, const wxRect& box)
{
    if (box.Contains(from) && box.Contains(to))
        return true;
    const ePlanePoint start{static_cast<double>(from.x), static_cast<double>(from.y)};
    const ePlanePoint step{to.x - start.x, to.y - start.y};
    double enter = 0;
    double leave = 1;
    const auto keepBetween = [&](double position, double delta, int low, int high) {
        if (delta == 0)
            return position >= low && position <= high;
        const double atLow = (low - position) / delta;
        const double atHigh = (high - position) / delta;
        enter = std::max(enter, std::min(atLow, atHigh));
        leave = std::min(leave, std::max(atLow, atHigh));
        return enter <= leave;
    };
    if (!keepBetween(start.x, step.x, box.GetLeft(), box.GetRight()) ||
        !keepBetween(start.y, step.y, box.GetTop(), box.GetBottom()))
        return false;
    const auto pointAt = [&](double share) {
        return wxPoint(roundToInt(start.x + step.x * share), roundToInt(start.y + step.y * share));
    };
    from = pointAt(enter);
    to = pointAt(leave);
    return true;
}

}  // namespace

int trackLineWidth(double zoom)
{
    return std::max(1, truncateToInt(zoom * kLineWidthAtZoomOne));
}

void drawPlaneLine(wxDC& dc, std::span<const ePlanePoint> points, const ePlaneView& view)
{
    if (points.empty())
        return;
    const wxRect box = wxRect(0, 0, view.width, view.height).Inflate(kClipMargin);
    std::vector<wxPoint> stroke;
    const auto flush = [&] {
        if (!stroke.empty())
            dc.DrawLines(static_cast<int>(stroke.size()), stroke.data());
        stroke.clear();
    };

    wxPoint previous = toPoint(planeToScreen(points.front(), view));
    for (const ePlanePoint point : points.subspan(1)) {
        wxPoint to = toPoint(planeToScreen(point, view));
        wxPoint from = std::exchange(previous, to);
        if (from == to || !clipLine(from, to, box))
            continue;
        if (stroke.empty() || stroke.back() != from || stroke.size() == kPointsPerStroke) {
            flush();
            stroke.push_back(from);
        }
        stroke.push_back(to);
    }
    flush();
}

void drawTrackPoints(wxDC& dc, const eMapView& view, int first, int last)
{
    drawTrackPoints(dc, view.localFrame(), view.localView(), first, last);
}

void drawTrackPoints(wxDC& dc, const eLocalFrame& frame, const ePlaneView& view, int first, int last)
{
    const std::vector<eTrackPoint>& points = theReferenceTrack.points();
    std::vector<ePlanePoint> line;
    for (int i = std::max(first, 0); i <= last && i < std::ssize(points); ++i) {
        if (const eGpsPoint position = points[i].toGps(); position.hasFix())
            line.push_back(frame.toLocal(position));
        else
            drawPlaneLine(dc, std::exchange(line, {}), view);
    }
    drawPlaneLine(dc, line, view);
}

wxSize startArrowSize(double zoom)
{
    return wxSize(3, 9) * trackLineWidth(zoom);
}

void drawStartArrow(wxDC& dc, const eMapView& view)
{
    constexpr std::size_t kFewestPoints = 6;
    const std::vector<eTrackPoint>& points = theReferenceTrack.points();
    if (points.size() < kFewestPoints || !points[1].toGps().hasFix() || !points[3].toGps().hasFix())
        return;
    const ePlanePoint place = view.localFrame().toLocal(points[3].toGps());
    const ePlanePoint heading = place - view.localFrame().toLocal(points[1].toGps());
    const wxSize size = startArrowSize(view.zoom);

    // The picture's arrow points east.
    drawPicture(dc, theIconRegistry.getBitmap("arrowAndFlag"),
                wxRect(toPoint(view.localToScreen(place)) - size / 2, size), -std::atan2(heading.y, heading.x));
}

void drawPicture(wxDC& dc, const wxBitmap& picture, const wxRect& place, double radians)
{
    wxGraphicsContext* graphics = dc.GetGraphicsContext();
    if (!graphics || !picture.IsOk() || place.IsEmpty())
        return;
    graphics->PushState();
    graphics->Translate(place.x + place.width / 2.0, place.y + place.height / 2.0);
    graphics->Rotate(radians);
    graphics->DrawBitmap(picture, -place.width / 2.0, -place.height / 2.0, place.width, place.height);
    graphics->PopState();
}

void drawDisc(wxDC& dc, ePixelPoint centre, int radius, const wxColour& fill, const wxColour& outline)
{
    if (!wxRect(dc.GetSize()).Inflate(kClipMargin).Contains(toPoint(centre)))
        return;
    dc.SetPen(outline);
    dc.SetBrush(fill);
    dc.DrawCircle(toPoint(centre), radius);
}

namespace {

/// In the hint's font, broken into lines that fit between the margins, besides where the text breaks its lines.
wxString wrappedHint(wxDC& dc, const wxString& text, int width, int pointSize)
{
    dc.SetFont(wxFontInfo(pointSize).Bold());
    const int margin = scaledX(kHintMargin);
    wxString wrapped;
    for (const wxString& line : wxSplit(text, '\n', '\0')) {
        if (!wrapped.empty())
            wrapped += '\n';
        const std::size_t lineStart = wrapped.length();
        for (const wxString& word : wxSplit(line, ' ', '\0')) {
            if (wrapped.length() > lineStart)
                wrapped += dc.GetTextExtent(wrapped.AfterLast('\n') + ' ' + word).x > width - 2 * margin ? '\n' : ' ';
            wrapped += word;
        }
    }
    return wrapped;
}

}  // namespace

void drawHint(wxDC& dc, const wxString& text, int width, int pointSize)
{
    const wxString wrapped = wrappedHint(dc, text, width, pointSize);
    dc.SetTextForeground(kTextColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int margin = scaledX(kHintMargin);
    dc.DrawText(wrapped, margin, margin);
}

wxString hintOnOneLine(wxDC& dc, std::initializer_list<wxString> texts, int width)
{
    dc.SetFont(wxFontInfo(kHintPointSize).Bold());
    const int room = width - 2 * scaledX(kHintMargin);
    for (const wxString& text : texts) {
        if (dc.GetTextExtent(text).x <= room)
            return text;
    }
    return {};
}

int hintBandHeight(wxDC& dc, const wxString& text, int width, int pointSize)
{
    if (text.empty())
        return 0;
    return dc.GetMultiLineTextExtent(wrappedHint(dc, text, width, pointSize)).y + 2 * scaledX(kHintMargin);
}
