// Fills rectangles by writing a bitmap's pixels, which for thousands of thin bars is several times faster than
// the toolkit's drawing.
#pragma once

#include "Engine/Base/PixelRect.h"
#include "Engine/Base/Rgb.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <wx/gdicmn.h>

class wxDC;

/// It follows the context's origin, pixel density and clipping rectangle. Nothing else may draw while it lives.
class eDirectFill {
public:
    eDirectFill(wxDC& dc, eRgb colour);
    ~eDirectFill();
    eDirectFill(const eDirectFill&) = delete;
    eDirectFill& operator=(const eDirectFill&) = delete;

    /// False unless the context draws into a bitmap, magnified by a whole number at most.
    [[nodiscard]] bool isAvailable() const { return m_pixels != nullptr; }

    void fill(const wxRect& area);

    /// The same as filling each, moved by `offset`, in any order. Far cheaper for thousands of narrow rectangles:
    /// their union is filled row by row, from left to right, so that each pixel is written once and in the order of
    /// memory.
    void fillAll(std::span<const ePixelRect> areas, wxPoint offset = {});

    /// A line, upright or level, whose pixels repeat a pattern of at most 64 along it: bit i of `drawn` tells
    /// whether a pixel whose coordinate along the line leaves i over when divided by `period` is drawn. The pattern
    /// thus starts again at every multiple of its length, as a brush's does.
    void fillPattern(const wxRect& line, bool upright, std::uint64_t drawn, int period);

    /// The area with rows of two kinds, such as upright bands that span its height with patterned lines over them:
    /// `plain` and `patterned` hold a colour (from `pixelOf`) for each of its columns, and a row takes `patterned`
    /// where `drawn` and `period` say so of its coordinate, as they do for `fillPattern` along an upright line. The
    /// same as filling each row's runs of one colour, at the cost of filling the area once.
    void fillRows(const wxRect& area, std::span<const std::uint32_t> plain, std::span<const std::uint32_t> patterned,
                  std::uint64_t drawn, int period);

    /// Rectangles of one colour, moved by `offset`; see `fillLayers`.
    struct eFillLayer {
        std::uint32_t colour;  ///< from `pixelOf`
        std::span<const ePixelRect> areas;
        wxPoint offset;
    };

    [[nodiscard]] static std::uint32_t pixelOf(eRgb colour);

    /// The same as `fillAll` for each layer in turn, in a single pass over the rows.
    void fillLayers(std::span<const eFillLayer> layers);

    /// Writes the other context's pixels over these, as drawing its opaque bitmap at the origin would. Returns false,
    /// having done nothing, unless both are available at the same magnification.
    bool copyFrom(const eDirectFill& source);

    /// A picture that is laid over others as if it were drawn on them, with its anti-aliasing: for each of its
    /// pixels what it adds to each channel, and how much of what lies under it shows through (0 to 255 a channel).
    struct eOverlay {
        wxPoint offset;  ///< of its first pixel from the point it is laid at, in the bitmap's pixels
        wxSize size;     ///< in the bitmap's pixels
        int scale = 0;   ///< none for an overlay that could not be made
        std::vector<std::uint32_t> ink;
        std::vector<std::uint32_t> through;
    };

    /// From one drawing made on black and again on white, from the contexts' origins on: a channel that is k on black
    /// and w on white adds k and lets (w - k) / 255 of the background through, which is exact for any opaque
    /// drawing and any background. The pixels that the drawing leaves alone are cut off. Empty unless both are
    /// available at one magnification and of one size.
    [[nodiscard]] static eOverlay overlayOf(const eDirectFill& onBlack, const eDirectFill& onWhite);

    /// Lays the overlay over these pixels at a point of the context's coordinates, cut to the clip. Returns false,
    /// having done nothing, unless this is available at the overlay's magnification.
    bool lay(const eOverlay& overlay, wxPoint at);

private:
    /// In the bitmap's pixels, from `left` up to `right` and from `top` up to `bottom`; clipped.
    struct eBox {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;

        [[nodiscard]] bool isEmpty() const { return left >= right || top >= bottom; }
    };

    [[nodiscard]] eBox boxOf(const wxRect& area) const;
    [[nodiscard]] eBox boxOf(const ePixelRect& area, wxPoint offset) const;
    void fillBox(const eBox& box);

    struct eSweep;

    /// The pixels of a row from `first` on whose bits are set in `columns`. They lie within the bitmap.
    void fillColumns(std::uint32_t* row, int first, std::uint64_t columns, std::uint32_t colour) const;

    void* m_surface = nullptr;
    std::uint32_t* m_pixels = nullptr;
    std::ptrdiff_t m_rowLength = 0;
    std::uint32_t m_colour;
    int m_scale = 1;
    bool m_hasAlpha = false;

    // In the bitmap's pixels.
    wxPoint m_origin;
    wxRect m_clip;
};
