#include "UI/Theme/DirectFill.h"

#include "Engine/Base/Saturate.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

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

void eDirectFill::fill(const wxRect& area)
{
    const int left = std::max(m_origin.x + area.x * m_scale, m_clip.x);
    const int right = std::min(m_origin.x + (area.x + area.width) * m_scale, m_clip.x + m_clip.width);
    const int top = std::max(m_origin.y + area.y * m_scale, m_clip.y);
    const int bottom = std::min(m_origin.y + (area.y + area.height) * m_scale, m_clip.y + m_clip.height);

    // Column by column, since most rectangles are one pixel wide.
    const std::uint32_t colour = m_colour;
    for (int x = left; x < right; ++x) {
        for (int y = top; y < bottom; ++y)
            m_pixels[y * m_rowLength + x] = colour;
    }
}
