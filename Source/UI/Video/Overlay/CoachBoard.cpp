#include "UI/Video/Overlay/CoachBoard.h"

#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"
#include "UI/Video/Overlay/Gauge.h"

#include <array>

#include <wx/dc.h>

namespace {

constexpr std::array<eRgb, 5> kColours{{{255, 255, 255}, {230, 27, 27}, {255, 230, 0}, {38, 230, 0}, {0, 77, 230}}};
constexpr int kColourCount = kColours.size();
constexpr eRgb kPaletteBackground{19, 19, 19};
constexpr int kMaxPenWidth = 10;
constexpr int kPaletteLead = 30;
constexpr int kPaletteSpare = 20;
constexpr int kFrameWidth = 5;
constexpr int kCaptionPointSize = 14;

/// Nothing is drawn this high up.
constexpr int kDrawingTop = 60;

// These grow with the scale.
constexpr int kButtonRadius = 16;
constexpr int kButtonCentreY = 35;
constexpr int kButtonPitch = 2 * kButtonRadius + 8;
constexpr int kPaletteHeight = 57;
constexpr int kCaptionTop = 60;
constexpr int kCaptionMargin = 4;
constexpr int kNarrowestWithPalette = 300;

wxPoint buttonCentre(int colour, wxSize board)
{
    return {scaledX(kButtonPitch) * (colour - kColourCount / 2) + board.x / 2, scaledX(kButtonCentreY)};
}

void paintPalette(wxDC& dc, wxSize board)
{
    const int pitch = scaledX(kButtonPitch);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(toColour(kPaletteBackground));
    dc.DrawRectangle(buttonCentre(0, board).x - kPaletteLead, 1, kColourCount * pitch + kPaletteSpare,
                     scaledX(kPaletteHeight));
    for (int colour = 0; colour < kColourCount; ++colour) {
        setSolidColour(dc, kColours[colour]);
        if (colour == theCoachColour)
            dc.SetPen({kTextColour(), 2});
        dc.DrawCircle(buttonCentre(colour, board), scaledX(kButtonRadius));
    }
}

}  // namespace

void stepCoachPenWidth(bool wider)
{
    theCoachPenWidth = std::clamp(theCoachPenWidth + (wider ? 1 : -1), 1, kMaxPenWidth);
}

void eCoachBoard::press(wxPoint position, wxSize boardSize)
{
    m_hasStroke = false;
    if (position.y > scaledX(kButtonCentreY + kButtonRadius)) {
        addPoint(position, false);
        return;
    }
    for (int colour = 0; colour < kColourCount; ++colour) {
        if (std::abs(position.x - buttonCentre(colour, boardSize).x) <= scaledX(kButtonRadius))
            theCoachColour = colour;
    }
}

void eCoachBoard::drag(wxPoint position)
{
    // A drag that began on the palette must not be joined to the stroke before it.
    addPoint(position, m_hasStroke);
}

void eCoachBoard::addPoint(wxPoint position, bool continues)
{
    if (position.y <= kDrawingTop)
        return;
    m_points.push_back({position, continues, theCoachColour, theCoachPenWidth});
    m_hasStroke = true;
}

void eCoachBoard::paint(wxDC& dc, wxSize boardSize) const
{
    dc.SetPen({*wxRED, kFrameWidth});
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxRect(boardSize).Deflate(kFrameWidth / 2));
    if (boardSize.x > scaledX(kNarrowestWithPalette) && boardSize.y > scaledX(kCaptionTop))
        paintPalette(dc, boardSize);

    // The caption lies over the picture of the program, whose texts would run into it: it has a ground of its own.
    constexpr const char* kCaption = "TRACEMILL coach mode";
    dc.SetFont(wxFontInfo(kCaptionPointSize).Bold());
    const wxSize caption = dc.GetTextExtent(kCaption);
    const int margin = scaledX(kCaptionMargin);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(kWindowBackground());
    dc.DrawRectangle(wxRect((boardSize.x - caption.x) / 2, scaledX(kCaptionTop), caption.x, caption.y).Inflate(margin));
    dc.SetTextForeground(kTextColour());
    drawTextBelow(dc, kCaption, {boardSize.x / 2, scaledX(kCaptionTop)});
    paintStrokes(dc);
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
