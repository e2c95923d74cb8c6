#include "UI/Theme/DirectFill.h"

#include "Engine/Base/Saturate.h"

#include <bit>
#include <limits>
#include <numeric>
#include <utility>

#include <cairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

/// Pixels of a tile of `fillAll`: as many as fill a line of the processor's cache.
constexpr int kTileWidth = 16;

/// A box that begins in a tile ends within the next one.
constexpr int kMaskBits = 32;
static_assert(2 * kTileWidth <= kMaskBits);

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

void eDirectFill::fillAll(std::span<const wxRect> areas)
{
    std::vector<eBox> narrow;
    for (const wxRect& area : areas) {
        const eBox box = boxOf(area);
        if (box.isEmpty())
            continue;
        if (box.right - box.left >= kTileWidth)
            fillBox(box);
        else
            narrow.push_back(box);
    }
    if (narrow.empty())
        return;

    // Sorted by the tile that each begins in. A box narrower than a tile ends in that tile or the next one.
    const int tileCount = (m_clip.x + m_clip.width) / kTileWidth + 1;
    std::vector<int> tileStarts(tileCount + 1);
    for (const eBox& box : narrow)
        ++tileStarts[box.left / kTileWidth + 1];
    std::partial_sum(tileStarts.begin(), tileStarts.end(), tileStarts.begin());
    std::vector<eBox> sorted(narrow.size());
    std::vector<int> next(tileStarts.begin(), tileStarts.end() - 1);
    for (const eBox& box : narrow)
        sorted[next[box.left / kTileWidth]++] = box;

    m_rowMasks.resize(m_clip.y + m_clip.height);
    for (int tile = 0; tile < tileCount; ++tile) {
        if (tileStarts[tile] == tileStarts[tile + 1])
            continue;
        const int tileLeft = tile * kTileWidth;
        int top = std::numeric_limits<int>::max();
        int bottom = std::numeric_limits<int>::min();
        for (int i = tileStarts[tile]; i < tileStarts[tile + 1]; ++i) {
            const eBox& box = sorted[i];
            const std::uint32_t columns = ((1U << (box.right - box.left)) - 1) << (box.left - tileLeft);
            for (int y = box.top; y < box.bottom; ++y)
                m_rowMasks[y] |= columns;
            top = std::min(top, box.top);
            bottom = std::max(bottom, box.bottom);
        }
        for (int y = top; y < bottom; ++y) {
            std::uint32_t* row = m_pixels + y * m_rowLength + tileLeft;
            for (std::uint32_t columns = std::exchange(m_rowMasks[y], 0); columns != 0;) {
                const int first = std::countr_zero(columns);
                const int run = std::countr_one(columns >> first);
                std::fill_n(row + first, run, m_colour);
                columns = first + run >= kMaskBits ? 0 : columns & ~0U << (first + run);
            }
        }
    }
}
