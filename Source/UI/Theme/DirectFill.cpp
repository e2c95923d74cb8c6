#include "UI/Theme/DirectFill.h"

#include "Engine/Base/Saturate.h"

#include <array>
#include <bit>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include <cairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

/// Boxes as wide are filled by themselves: a row of one fills a line of the processor's cache.
constexpr int kNarrowest = 16;

constexpr int kWordBits = 64;

/// Pixels blended at a time, and for each pattern of them a mask that keeps those that are covered.
constexpr int kGroup = 8;
constexpr auto kGroupMasks = [] {
    std::array<std::array<std::uint32_t, kGroup>, 1 << kGroup> masks{};
    for (std::size_t covered = 0; covered < masks.size(); ++covered) {
        for (int i = 0; i < kGroup; ++i)
            masks[covered][i] = (covered >> i & 1) != 0 ? ~std::uint32_t{0} : 0;
    }
    return masks;
}();

bool hasPlainPixels(cairo_surface_t* surface)
{
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    return format == CAIRO_FORMAT_RGB24 || format == CAIRO_FORMAT_ARGB32;
}

/// From the coordinates that one draws with to the surface's pixels.
cairo_matrix_t pixelMatrixOf(cairo_t* cairo, cairo_surface_t* surface)
{
    cairo_matrix_t device{};
    cairo_surface_get_device_scale(surface, &device.xx, &device.yy);
    cairo_surface_get_device_offset(surface, &device.x0, &device.y0);
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo, &matrix);
    cairo_matrix_multiply(&matrix, &matrix, &device);
    return matrix;
}

}  // namespace

eDirectFill::eDirectFill(wxDC& dc, eRgb colour)
    : m_colour(kOpaque | static_cast<std::uint32_t>(colour.red << 16 | colour.green << 8 | colour.blue))
{
    wxGraphicsContext* context = dc.GetGraphicsContext();
    auto* cairo = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr;
    cairo_surface_t* surface = cairo ? cairo_get_group_target(cairo) : nullptr;
    if (!surface || !hasPlainPixels(surface))
        return;
    const cairo_matrix_t matrix = pixelMatrixOf(cairo, surface);
    m_scale = roundToInt(matrix.xx);
    if (m_scale < 1 || matrix.xx != m_scale || matrix.yy != m_scale || matrix.xy != 0 || matrix.yx != 0)
        return;
    m_origin = {roundToInt(matrix.x0), roundToInt(matrix.y0)};

    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    cairo_clip_extents(cairo, &left, &top, &right, &bottom);
    m_clip = {m_origin.x + roundToInt(left * m_scale), m_origin.y + roundToInt(top * m_scale),
              roundToInt((right - left) * m_scale), roundToInt((bottom - top) * m_scale)};
    m_clip.Intersect({0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)});

    cairo_surface_flush(surface);
    m_surface = surface;
    m_pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    m_rowLength = cairo_image_surface_get_stride(surface) / static_cast<int>(sizeof(std::uint32_t));
}

eDirectFill::~eDirectFill()
{
    if (m_surface)
        cairo_surface_mark_dirty(static_cast<cairo_surface_t*>(m_surface));
}

eDirectFill::eBox eDirectFill::boxOf(const wxRect& area) const
{
    return {std::max(m_origin.x + area.x * m_scale, m_clip.x),
            std::min(m_origin.x + (area.x + area.width) * m_scale, m_clip.x + m_clip.width),
            std::max(m_origin.y + area.y * m_scale, m_clip.y),
            std::min(m_origin.y + (area.y + area.height) * m_scale, m_clip.y + m_clip.height)};
}

void eDirectFill::fillBox(const eBox& box)
{
    if (box.isEmpty())
        return;
    for (int y = box.top; y < box.bottom; ++y)
        std::fill(m_pixels + y * m_rowLength + box.left, m_pixels + y * m_rowLength + box.right, m_colour);
}

void eDirectFill::fill(const wxRect& area)
{
    fillBox(boxOf(area));
}

void eDirectFill::fillColumns(std::uint32_t* row, int first, std::uint64_t columns) const
{
    std::uint32_t* pixels = row + first;
    if (columns == ~std::uint64_t{0}) {
        std::fill_n(pixels, kWordBits, m_colour);
        return;
    }
    // Whole groups of eight are blended without a branch, which a ragged edge would mispredict at every turn. They
    // write the pixels that they do not fill again as they were; only those beyond the clip are left alone.
    const int end = m_clip.x + m_clip.width;
    for (int group = 0; group < kWordBits / kGroup; ++group, pixels += kGroup, first += kGroup) {
        const auto covered = static_cast<std::uint8_t>(columns >> (group * kGroup));
        if (first + kGroup <= end) {
            const std::array<std::uint32_t, kGroup>& masks = kGroupMasks[covered];
            for (int i = 0; i < kGroup; ++i)
                pixels[i] = (pixels[i] & ~masks[i]) | (m_colour & masks[i]);
        } else {
            for (int i = 0; i < kGroup; ++i) {
                if (covered >> i & 1)
                    pixels[i] = m_colour;
            }
        }
    }
}

void eDirectFill::fillAll(std::span<const wxRect> areas)
{
    std::vector<eBox> narrow;
    eBox extent{std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                std::numeric_limits<int>::min()};
    for (const wxRect& area : areas) {
        const eBox box = boxOf(area);
        if (box.isEmpty())
            continue;
        if (box.right - box.left >= kNarrowest) {
            fillBox(box);
            continue;
        }
        narrow.push_back(box);
        extent = {std::min(extent.left, box.left), std::max(extent.right, box.right), std::min(extent.top, box.top),
                  std::max(extent.bottom, box.bottom)};
    }
    if (narrow.empty())
        return;

    // Row by row, from top to bottom: the boxes that begin or end at a row change how many cover each column, and a
    // bit of each word says which columns are covered. Each row is then filled from left to right, a word at a time, so
    // the pixels are written in the order of memory however tall and thin the boxes are.
    const int rows = extent.bottom - extent.top;
    const int firstWord = extent.left / kWordBits;
    const int wordCount = (extent.right - 1) / kWordBits - firstWord + 1;
    const int origin = firstWord * kWordBits;
    // Where the boxes that begin at each row lie in `events`, then where those that end at each row lie.
    std::vector<int> rowStarts(2 * (rows + 1));
    for (const eBox& box : narrow) {
        ++rowStarts[box.top - extent.top + 1];
        ++rowStarts[rows + 1 + box.bottom - extent.top];
    }
    std::partial_sum(rowStarts.begin(), rowStarts.end(), rowStarts.begin());
    std::vector<int> events(2 * narrow.size());  // indexes into `narrow`
    std::vector<int> next(rowStarts.begin(), rowStarts.end() - 1);
    for (int i = 0; i < std::ssize(narrow); ++i) {
        events[next[narrow[i].top - extent.top]++] = i;
        events[next[rows + narrow[i].bottom - extent.top]++] = i;
    }
    std::vector<int> coverage(static_cast<std::size_t>(wordCount) * kWordBits);  // boxes over each column of the row
    std::vector<std::uint64_t> columns(wordCount);                               // a bit for each covered column

    const auto bitOf = [](int column) { return std::uint64_t{1} << (column % kWordBits); };
    for (int row = 0; row < rows; ++row) {
        for (int i = rowStarts[rows + row]; i < rowStarts[rows + row + 1]; ++i) {
            const eBox& box = narrow[events[i]];
            for (int column = box.left - origin; column < box.right - origin; ++column) {
                if (--coverage[column] == 0)
                    columns[column / kWordBits] &= ~bitOf(column);
            }
        }
        for (int i = rowStarts[row]; i < rowStarts[row + 1]; ++i) {
            const eBox& box = narrow[events[i]];
            for (int column = box.left - origin; column < box.right - origin; ++column) {
                if (coverage[column]++ == 0)
                    columns[column / kWordBits] |= bitOf(column);
            }
        }
        std::uint32_t* pixels = m_pixels + (extent.top + row) * m_rowLength;
        for (int word = 0; word < wordCount; ++word) {
            if (const std::uint64_t bits = columns[word]; bits != 0)
                fillColumns(pixels, origin + word * kWordBits, bits);
        }
    }
}
