#include "UI/Video/Overlay/CoachBoard.h"

#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"
#include "UI/Video/Overlay/Gauge.h"

#include <algorithm>

#include <wx/dc.h>

namespace {

constexpr std::array<eRgb, kCoachColourCount> kColours{
    {{255, 255, 255}, {230, 27, 27}, {255, 230, 0}, {38, 230, 0}, {0, 77, 230}}};
constexpr eRgb kPaletteBackground{19, 19, 19};
constexpr int kMaxPenWidth = 10;
constexpr int kFrameWidth = 5;
constexpr int kCaptionPointSize = 14;

// These grow with the scale.
constexpr int kButtonRadius = 16;
constexpr int kLeastButtonRadius = 11;  ///< where the bars leave less room than the full size needs
constexpr int kButtonSpacing = 8;
constexpr int kPalettePadding = 4;
constexpr int kCaptionMargin = 4;
constexpr int kGap = 12;
constexpr int kEdge = 8;  ///< clear of the red frame beside the strip

constexpr int kEdgeAboveAndBelow = kFrameWidth + 1;

}  // namespace

void stepCoachPenWidth(bool wider)
{
    theCoachPenWidth = std::clamp(theCoachPenWidth + (wider ? 1 : -1), 1, kMaxPenWidth);
}

wxFont coachCaptionFont()
{
    return wxFontInfo(kCaptionPointSize).Bold();
}

eCoachBanner layoutCoachBanner(wxSize board, wxSize captionText, int barsHeight)
{
    eCoachBanner banner;
    const int padding = scaledX(kPalettePadding);
    const int gap = scaledX(kGap);
    const int edge = scaledX(kEdge);
    const int margin = scaledX(kCaptionMargin);
    // The buttons grow with the scale, as far as the bars' room allows; where it is less than even the least size
    // needs, the strip is higher than the bars anyway.
    const int fitting = (barsHeight - 2 * kEdgeAboveAndBelow - 2 * padding) / 2;
    const int radius =
        fitting >= scaledX(kLeastButtonRadius) ? std::min(fitting, scaledX(kButtonRadius)) : scaledX(kButtonRadius);
    const int pitch = 2 * radius + scaledX(kButtonSpacing);
    const wxSize palette(kCoachColourCount * pitch + 2 * padding, 2 * radius + 2 * padding);
    const wxSize caption = captionText + wxSize(2 * margin, 2 * margin);
    const int room = board.x - 2 * edge;

    // Side by side where the board is wide enough, else the caption under the buttons; what is wider than the
    // board is left out.
    const bool withPalette = palette.x <= room;
    const bool withCaption = caption.x <= room;
    const bool sideBySide = withPalette && withCaption && palette.x + gap + caption.x <= room;
    wxSize content;
    if (sideBySide)
        content = {palette.x + gap + caption.x, std::max(palette.y, caption.y)};
    else
        content = {std::max(withPalette ? palette.x : 0, withCaption ? caption.x : 0),
                   (withPalette ? palette.y : 0) + (withPalette && withCaption ? gap / 2 : 0) +
                       (withCaption ? caption.y : 0)};
    const int height = std::max(barsHeight, content.y + 2 * kEdgeAboveAndBelow);
    banner.area = wxRect(0, 0, board.x, height);
    banner.pictureTop = height - barsHeight;

    const wxPoint origin((board.x - content.x) / 2, (height - content.y) / 2);
    if (withPalette) {
        const int y = sideBySide ? origin.y + (content.y - palette.y) / 2 : origin.y;
        const int x = sideBySide ? origin.x : (board.x - palette.x) / 2;
        banner.palette = wxRect(wxPoint(x, y), palette);
        banner.buttonRadius = radius;
        for (int colour = 0; colour < kCoachColourCount; ++colour)
            banner.buttons[colour] = {x + padding + pitch * colour + pitch / 2, y + palette.y / 2};
    }
    if (withCaption) {
        const int x = sideBySide ? origin.x + palette.x + gap : (board.x - caption.x) / 2;
        const int y =
            sideBySide ? origin.y + (content.y - caption.y) / 2 : origin.y + (withPalette ? palette.y + gap / 2 : 0);
        banner.caption = wxRect(wxPoint(x, y), caption);
    }
    return banner;
}

void eCoachBoard::press(wxPoint position)
{
    m_hasStroke = false;
    if (position.y >= m_banner.area.GetBottom() + 1) {
        addPoint(position, false);
        return;
    }
    for (int colour = 0; colour < kCoachColourCount; ++colour) {
        if (!m_banner.palette.IsEmpty() && std::abs(position.x - m_banner.buttons[colour].x) <= m_banner.buttonRadius)
            theCoachColour = colour;
    }
}

void eCoachBoard::drag(wxPoint position)
{
    // A drag that began on the strip must not be joined to the stroke before it.
    addPoint(position, m_hasStroke);
}

void eCoachBoard::addPoint(wxPoint position, bool continues)
{
    if (position.y <= m_banner.area.GetBottom())
        return;
    m_points.push_back({position, continues, theCoachColour, theCoachPenWidth});
    m_hasStroke = true;
}

void eCoachBoard::paint(wxDC& dc, wxSize boardSize) const
{
    paintBanner(dc);
    dc.SetPen({*wxRED, kFrameWidth});
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxRect(boardSize).Deflate(kFrameWidth / 2));
    paintStrokes(dc);
}

void eCoachBoard::paintBanner(wxDC& dc) const
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(kWindowBackground());
    dc.DrawRectangle(m_banner.area);
    if (!m_banner.palette.IsEmpty()) {
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(toColour(kPaletteBackground));
        dc.DrawRectangle(m_banner.palette);
        for (int colour = 0; colour < kCoachColourCount; ++colour) {
            setSolidColour(dc, kColours[colour]);
            if (colour == theCoachColour)
                dc.SetPen({kTextColour(), 2});
            dc.DrawCircle(m_banner.buttons[colour], m_banner.buttonRadius);
        }
    }
    if (!m_banner.caption.IsEmpty()) {
        dc.SetFont(coachCaptionFont());
        dc.SetTextForeground(kTextColour());
        drawTextBelow(dc, kCaption,
                      {m_banner.caption.x + m_banner.caption.width / 2, m_banner.caption.y + scaledX(kCaptionMargin)});
    }
}

/// A stroke is a dot where the button went down, and a line through the points of the drag.
void eCoachBoard::paintStrokes(wxDC& dc) const
{
    const eCoachPoint* previous = nullptr;
    for (const eCoachPoint& point : m_points) {
        const wxColour colour = toColour(kColours[point.colour]);
        if (previous && point.continues) {
            dc.SetPen({colour, point.penWidth});
            dc.DrawLine(previous->position, point.position);
        } else {
            const wxSize dot(point.penWidth, point.penWidth);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(colour);
            dc.DrawEllipse(point.position - dot / 2, dot);
        }
        previous = point.continues ? &point : nullptr;
    }
}
