// The few strokes that the graph log is made of. Lines are filled rectangles: these cover whole pixels on every
// platform, and are much faster than a pen.
#pragma once

#include "Engine/Graph/LineRaster.h"
#include "UI/Theme/Colours.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <wx/dc.h>

inline constexpr eSchemeColour kPlotBackground{{25, 25, 25}, {255, 254, 244}};

/// The line between the plot and a ruler or a strip.
inline constexpr eSchemeColour kPlotEdge{{220, 220, 220}, {96, 96, 160}};

/// These draw nothing for a rectangle without area. They may change the pen and the brush. Only the first takes a
/// translucent colour.
void fillRect(wxDC& dc, const wxRect& area, const wxColour& colour);
void fillRects(wxDC& dc, std::span<const ePixelRect> rects, wxPoint origin, const wxColour& colour);
void outlineRect(wxDC& dc, const wxRect& area, const wxColour& colour);

/// Rectangles of several colours, filled as if one colour after the other in the order they were added, but in a
/// single pass over the pixels where the context allows it. They are filled by `flush`, at the latest when the batch
/// ends; nothing else may draw in between.
class eFillBatch {
public:
    explicit eFillBatch(wxDC& dc) : m_dc(dc) {}
    ~eFillBatch() { flush(); }
    eFillBatch(const eFillBatch&) = delete;
    eFillBatch& operator=(const eFillBatch&) = delete;

    void add(std::span<const ePixelRect> rects, wxPoint origin, const wxColour& colour);

    /// Where rectangles to be added are written straight, which saves copying thousands of them. It serves until
    /// anything else is added or filled.
    [[nodiscard]] std::vector<ePixelRect>& room(wxPoint origin, const wxColour& colour);

    void flush();

private:
    struct eLayer {
        eLayer(const wxColour& layerColour, wxPoint layerOrigin, std::vector<ePixelRect> room)
            : colour(layerColour), origin(layerOrigin), areas(std::move(room))
        {
        }
        // Moved, not copied with all its rectangles, when the layers grow: the colour's copy, which only counts a
        // reference, is not declared to throw nothing, and would otherwise keep the layer from being moved.
        eLayer(eLayer&&) noexcept = default;
        eLayer& operator=(eLayer&&) noexcept = default;

        wxColour colour;
        wxPoint origin;
        std::vector<ePixelRect> areas;
    };

    wxDC& m_dc;
    std::vector<eLayer> m_layers;
};

/// One pixel wide, from the first coordinate up to the second.
[[nodiscard]] inline wxRect uprightLine(int x, int top, int bottom)
{
    return {x, top, 1, bottom - top};
}

[[nodiscard]] inline wxRect levelLine(int left, int right, int y)
{
    return {left, y, right - left, 1};
}

/// The same as drawing the opaque picture at the origin, and far cheaper where both hold their pixels in memory.
void drawPicture(wxDC& dc, const wxBitmap& picture);

/// One character for each pixel; "#" is drawn.
inline constexpr std::string_view kDotted = "#..";
inline constexpr std::string_view kShortDashed = "######....";
inline constexpr std::string_view kDotDashed = "#########......###......";

/// The lines must be all upright or all level.
void drawPatternLines(wxDC& dc, std::span<const wxRect> lines, const wxColour& colour, std::string_view pattern);

/// Rows of two kinds over the area, such as upright bands across its height with patterned upright lines over them:
/// `plain` and `patterned` hold a colour (`eDirectFill::pixelOf`) for each of its columns, and a row takes `patterned`
/// where an upright line in `pattern` has its pixel drawn. Far cheaper than drawing the bands and lines where they
/// are many; returns false, having drawn nothing, where the context's pixels cannot be written straight.
[[nodiscard]] bool fillRowsOfTwoKinds(wxDC& dc, const wxRect& area, std::span<const std::uint32_t> plain,
                                      std::span<const std::uint32_t> patterned, std::string_view pattern);

/// Selects the font and the colour of the texts that follow, which get no background.
void useText(wxDC& dc, const wxFont& font, const wxColour& colour);

/// In the context's font. Measuring a text takes the toolkit far longer than drawing it, and a repaint measures the
/// same scale numbers, names and ruler labels as the last one did, so the sizes are remembered.
[[nodiscard]] wxSize textExtent(const wxDC& dc, const wxString& text);

/// In the context's font: whole where it fits the room, else as much of its start as fits followed by "…"; empty
/// where not even that fits.
[[nodiscard]] wxString shortenedToFit(const wxDC& dc, const wxString& text, int room);

/// One line. Unlike the device context's own call, it does not measure the text.
void drawText(wxDC& dc, const wxString& text, int x, int y);

/// The same as `drawText`, within a rounding step, for a text that repaints draw again and again, such as a scale's
/// numbers or a channel's name: it is drawn by the toolkit once and then laid from a kept picture, which costs a
/// fraction of drawing it. A text that changes from one repaint to the next is cheaper drawn.
void drawKeptText(wxDC& dc, const wxString& text, int x, int y);

/// Keeps a coordinate, which may lie anywhere, near enough to the area for the toolkit to draw it right.
[[nodiscard]] int nearPixel(double x, const wxRect& area);
