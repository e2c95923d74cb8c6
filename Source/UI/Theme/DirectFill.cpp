#include "UI/Theme/DirectFill.h"

#include "Engine/Base/Saturate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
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

/// Pixels blended at a time, as one value of the compiler's vector type, and for each pattern of them a mask that
/// selects those that are covered.
constexpr int kGroup = 8;
using eGroup = std::uint32_t __attribute__((vector_size(kGroup * sizeof(std::uint32_t))));
const auto kGroupMasks = [] {
    std::array<eGroup, 1 << kGroup> masks{};
    for (std::size_t covered = 0; covered < masks.size(); ++covered) {
        for (int i = 0; i < kGroup; ++i)
            masks[covered][i] = (covered >> i & 1) != 0 ? ~std::uint32_t{0} : 0;
    }
    return masks;
}();

/// Gives the pixels of a word of 64 whose bits are set the colour, eight at a time and without a branch, which a
/// ragged edge would mispredict at every turn: the pixels that are not filled are written again as they were.
[[gnu::always_inline]] inline void blendWord(std::uint32_t* pixels, std::uint64_t columns, std::uint32_t colour)
{
    const eGroup colours = eGroup{} + colour;
    for (int group = 0; group < kWordBits / kGroup; ++group, pixels += kGroup) {
        eGroup values;
        std::memcpy(&values, pixels, sizeof values);
        const eGroup& masks = kGroupMasks[static_cast<std::uint8_t>(columns >> (group * kGroup))];
        values = (values & ~masks) | (colours & masks);
        std::memcpy(pixels, &values, sizeof values);
    }
}

void blendWordPlain(std::uint32_t* pixels, std::uint64_t columns, std::uint32_t colour)
{
    blendWord(pixels, columns, colour);
}

/// The same with the wider vector steps of most processors of the last decade, which blend a group in one step.
[[gnu::target("avx2")]] void blendWordWide(std::uint32_t* pixels, std::uint64_t columns, std::uint32_t colour)
{
    blendWord(pixels, columns, colour);
}

using eBlend = void (*)(std::uint32_t*, std::uint64_t, std::uint32_t);

/// The widest of the two that the processor runs.
eBlend blendOf()
{
    static const eBlend blend = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? blendWordWide : blendWordPlain;
    }();
    return blend;
}

/// Lays a row of an overlay over `count` pixels; `opaque` is set in each pixel laid.
[[gnu::always_inline]] inline void layRowWith(std::uint32_t* row, const std::uint32_t* ink,
                                              const std::uint32_t* through, int count, std::uint32_t opaque)
{
    // Four pixels at a time, a channel in each of sixteen lanes wide enough for the product.
    constexpr int kPixels = 4;
    using eBytes = std::uint8_t __attribute__((vector_size(kPixels * sizeof(std::uint32_t))));
    using eLanes = std::uint16_t __attribute__((vector_size(kPixels * sizeof(std::uint32_t) * 2)));
    int x = 0;
    for (; x + kPixels <= count; x += kPixels) {
        eBytes under;
        eBytes share;
        eBytes added;
        std::memcpy(&under, row + x, sizeof under);
        std::memcpy(&share, through + x, sizeof share);
        std::memcpy(&added, ink + x, sizeof added);
        // The background's share of each channel, rounded to nearest: b * t / 255.
        const eLanes product = __builtin_convertvector(under, eLanes) * __builtin_convertvector(share, eLanes) + 128;
        const eLanes laid = __builtin_convertvector(added, eLanes) + ((product + (product >> 8)) >> 8);
        std::uint32_t pixels[kPixels];
        const eBytes bytes = __builtin_convertvector(laid, eBytes);
        std::memcpy(pixels, &bytes, sizeof pixels);
        for (int i = 0; i < kPixels; ++i)
            row[x + i] = pixels[i] | opaque;
    }
    for (; x < count; ++x) {
        std::uint32_t pixel = ink[x];
        for (int shift = 0; shift <= 16; shift += 8) {
            const std::uint32_t product = (row[x] >> shift & 0xFF) * (through[x] >> shift & 0xFF) + 128;
            pixel += ((product + (product >> 8)) >> 8) << shift;
        }
        row[x] = pixel | opaque;
    }
}

void layRowPlain(std::uint32_t* row, const std::uint32_t* ink, const std::uint32_t* through, int count,
                 std::uint32_t opaque)
{
    layRowWith(row, ink, through, count, opaque);
}

[[gnu::target("avx2")]] void layRowWide(std::uint32_t* row, const std::uint32_t* ink, const std::uint32_t* through,
                                        int count, std::uint32_t opaque)
{
    layRowWith(row, ink, through, count, opaque);
}

using eLayRow = void (*)(std::uint32_t*, const std::uint32_t*, const std::uint32_t*, int, std::uint32_t);

eLayRow layRowOf()
{
    static const eLayRow layRow = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? layRowWide : layRowPlain;
    }();
    return layRow;
}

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

std::uint32_t eDirectFill::pixelOf(eRgb colour)
{
    return kOpaque | static_cast<std::uint32_t>(colour.red << 16 | colour.green << 8 | colour.blue);
}

eDirectFill::eDirectFill(wxDC& dc, eRgb colour) : m_colour(pixelOf(colour))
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
    m_hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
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

eDirectFill::eBox eDirectFill::boxOf(const ePixelRect& area, wxPoint offset) const
{
    const int left = m_origin.x + (offset.x + area.x) * m_scale;
    const int top = m_origin.y + (offset.y + area.y) * m_scale;
    return {std::max(left, m_clip.x), std::min(left + area.width * m_scale, m_clip.x + m_clip.width),
            std::max(top, m_clip.y), std::min(top + area.height * m_scale, m_clip.y + m_clip.height)};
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

void eDirectFill::fillPattern(const wxRect& line, bool upright, std::uint64_t drawn, int period)
{
    const eBox box = boxOf(line);
    if (box.isEmpty() || period <= 0)
        return;
    // Along the line: the pixel where the box begins, and the coordinate and the place in the pattern it lies at.
    const int first = upright ? box.top : box.left;
    const int fromOrigin = first - (upright ? m_origin.y : m_origin.x);
    const int coordinate = fromOrigin >= 0 ? fromOrigin / m_scale : -((-fromOrigin + m_scale - 1) / m_scale);
    const int startPhase = (coordinate % period + period) % period;
    const int startPart = fromOrigin - coordinate * m_scale;  // of the coordinate's pixels, those before `first`
    const auto walk = [&](int from, int until, auto visit) {
        for (int pixel = from, phase = startPhase, part = startPart; pixel < until; ++pixel) {
            if (drawn >> phase & 1)
                visit(pixel);
            if (++part == m_scale) {
                part = 0;
                phase = phase + 1 == period ? 0 : phase + 1;
            }
        }
    };
    if (upright) {
        walk(box.top, box.bottom, [&](int y) {
            std::fill(m_pixels + y * m_rowLength + box.left, m_pixels + y * m_rowLength + box.right, m_colour);
        });
    } else {
        for (int y = box.top; y < box.bottom; ++y) {
            std::uint32_t* const row = m_pixels + y * m_rowLength;
            walk(box.left, box.right, [&](int x) { row[x] = m_colour; });
        }
    }
}

void eDirectFill::fillRows(const wxRect& area, std::span<const std::uint32_t> plain,
                           std::span<const std::uint32_t> patterned, std::uint64_t drawn, int period)
{
    const eBox box = boxOf(area);
    const auto columns = static_cast<std::size_t>(std::max(area.width, 0));
    if (box.isEmpty() || period <= 0 || plain.size() != columns || patterned.size() != columns)
        return;
    // Both rows in the bitmap's pixels, from the box's left edge on; kept with their room from one call to the next.
    static thread_local std::array<std::vector<std::uint32_t>, 2> rows;
    const int width = box.right - box.left;
    const int firstColumn = m_origin.x + area.x * m_scale;
    for (const std::size_t kind : {0U, 1U}) {
        const std::span<const std::uint32_t> colours = kind == 0 ? plain : patterned;
        rows[kind].resize(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x)
            rows[kind][x] = colours[static_cast<std::size_t>((box.left + x - firstColumn) / m_scale)];
    }
    for (int y = box.top; y < box.bottom; ++y) {
        // The row's coordinate, counted from the origin as `fillPattern` counts it.
        const int fromOrigin = y - m_origin.y;
        const int coordinate = fromOrigin >= 0 ? fromOrigin / m_scale : -((-fromOrigin + m_scale - 1) / m_scale);
        const int phase = (coordinate % period + period) % period;
        const std::vector<std::uint32_t>& row = rows[drawn >> phase & 1];
        std::memcpy(m_pixels + y * m_rowLength + box.left, row.data(), row.size() * sizeof(std::uint32_t));
    }
}

bool eDirectFill::copyFrom(const eDirectFill& source)
{
    // A source with alpha may be translucent, and drawing it blends.
    if (!isAvailable() || !source.isAvailable() || source.m_scale != m_scale || source.m_hasAlpha)
        return false;
    // The source's pixels from its origin on, placed at this context's origin and cut to its clip.
    const wxSize size(source.m_clip.GetRight() + 1 - source.m_origin.x,
                      source.m_clip.GetBottom() + 1 - source.m_origin.y);
    wxRect area(m_origin, size);
    area.Intersect(m_clip);
    if (area.IsEmpty())
        return true;
    const wxPoint from = source.m_origin + (area.GetTopLeft() - m_origin);
    for (int row = 0; row < area.height; ++row) {
        std::uint32_t* const target = m_pixels + (area.y + row) * m_rowLength + area.x;
        const std::uint32_t* const pixels = source.m_pixels + (from.y + row) * source.m_rowLength + from.x;
        if (m_hasAlpha) {
            // The source's unused byte is not its alpha.
            std::transform(pixels, pixels + area.width, target, [](std::uint32_t pixel) { return pixel | kOpaque; });
        } else {
            std::memcpy(target, pixels, area.width * sizeof(std::uint32_t));
        }
    }
    return true;
}

eDirectFill::eOverlay eDirectFill::overlayOf(const eDirectFill& onBlack, const eDirectFill& onWhite)
{
    eOverlay overlay;
    if (!onBlack.isAvailable() || !onWhite.isAvailable() || onBlack.m_scale != onWhite.m_scale)
        return overlay;
    const wxSize size(onBlack.m_clip.GetRight() + 1 - onBlack.m_origin.x,
                      onBlack.m_clip.GetBottom() + 1 - onBlack.m_origin.y);
    if (size.x <= 0 || size.y <= 0 ||
        size != wxSize(onWhite.m_clip.GetRight() + 1 - onWhite.m_origin.x,
                       onWhite.m_clip.GetBottom() + 1 - onWhite.m_origin.y))
        return overlay;
    const auto black = [&](int x, int y) {
        return onBlack.m_pixels[(onBlack.m_origin.y + y) * onBlack.m_rowLength + onBlack.m_origin.x + x] & ~kOpaque;
    };
    const auto white = [&](int x, int y) {
        return onWhite.m_pixels[(onWhite.m_origin.y + y) * onWhite.m_rowLength + onWhite.m_origin.x + x] & ~kOpaque;
    };
    constexpr std::uint32_t kAllThrough = 0xFFFFFF;
    int left = size.x;
    int right = 0;
    int top = size.y;
    int bottom = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (black(x, y) != 0 || white(x, y) != kAllThrough) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = y + 1;
            }
        }
    }
    overlay.scale = onBlack.m_scale;
    if (left >= right)
        return overlay;
    const wxRect drawn(left, top, right - left, bottom - top);
    overlay.offset = drawn.GetTopLeft();
    overlay.size = drawn.GetSize();
    overlay.ink.reserve(static_cast<std::size_t>(drawn.width) * drawn.height);
    overlay.through.reserve(overlay.ink.capacity());
    for (int y = drawn.y; y <= drawn.GetBottom(); ++y) {
        for (int x = drawn.x; x <= drawn.GetRight(); ++x) {
            const std::uint32_t ink = black(x, y);
            const std::uint32_t paper = white(x, y);
            std::uint32_t through = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const int k = static_cast<int>(ink >> shift & 0xFF);
                const int w = static_cast<int>(paper >> shift & 0xFF);
                through |= static_cast<std::uint32_t>(std::max(w - k, 0)) << shift;
            }
            overlay.ink.push_back(ink);
            overlay.through.push_back(through);
        }
    }
    return overlay;
}

bool eDirectFill::lay(const eOverlay& overlay, wxPoint at)
{
    if (!isAvailable() || overlay.scale != m_scale)
        return false;
    const wxPoint corner = m_origin + wxPoint(at.x * m_scale, at.y * m_scale) + overlay.offset;
    wxRect area(corner, overlay.size);
    area.Intersect(m_clip);
    if (area.IsEmpty())
        return true;
    const std::uint32_t opaque = m_hasAlpha ? kOpaque : 0;
    const eLayRow layRow = layRowOf();
    for (int y = area.y; y <= area.GetBottom(); ++y) {
        const std::size_t first = static_cast<std::size_t>(y - corner.y) * overlay.size.x + (area.x - corner.x);
        layRow(m_pixels + y * m_rowLength + area.x, overlay.ink.data() + first, overlay.through.data() + first,
               area.width, opaque);
    }
    return true;
}

void eDirectFill::fillColumns(std::uint32_t* row, int first, std::uint64_t columns, std::uint32_t colour) const
{
    std::uint32_t* pixels = row + first;
    if (columns == ~std::uint64_t{0}) {
        std::fill_n(pixels, kWordBits, colour);
        return;
    }
    const int end = m_clip.x + m_clip.width;
    if (first + kWordBits <= end) {
        blendOf()(pixels, columns, colour);
        return;
    }
    // Only the pixels beyond the clip are left alone.
    const eGroup colours = eGroup{} + colour;
    for (int group = 0; group < kWordBits / kGroup; ++group, pixels += kGroup, first += kGroup) {
        const auto covered = static_cast<std::uint8_t>(columns >> (group * kGroup));
        if (first + kGroup <= end) {
            eGroup values;
            std::memcpy(&values, pixels, sizeof values);
            const eGroup& masks = kGroupMasks[covered];
            values = (values & ~masks) | (colours & masks);
            std::memcpy(pixels, &values, sizeof values);
        } else {
            for (int i = 0; i < kGroup; ++i) {
                if (covered >> i & 1)
                    pixels[i] = colour;
            }
        }
    }
}

/// One layer while the rows are swept. The boxes that begin or end at a row change how many cover each column, and a
/// bit of each word says which columns are covered.
struct eDirectFill::eSweep {
    std::uint32_t colour = 0;
    std::vector<eBox> narrow;
    std::vector<eBox> wide;  ///< sorted by their tops
    std::size_t nextWide = 0;
    std::vector<int> activeWide;  ///< indexes into `wide`
    std::vector<int> rowStarts;   ///< where the boxes that begin at each row lie in `events`, then those that end

    /// A narrow box's columns, counted from the sweep's first word. The sweep reads them in the order of its rows,
    /// which is not that of `narrow`: kept here, they are read one after another rather than gathered from there.
    struct eSpan {
        int left = 0;
        int right = 0;
    };
    std::vector<eSpan> events;
    std::vector<int> coverage;  ///< how many boxes cover each column of the present row
    std::vector<std::uint64_t> columns;
    std::vector<int> nextEvent;  ///< while `events` is sorted

    /// Empty, keeping the room that the vectors took.
    void reset(std::uint32_t layerColour)
    {
        colour = layerColour;
        narrow.clear();
        wide.clear();
        nextWide = 0;
        activeWide.clear();
    }

    void prepare(const eBox& extent, int origin, int wordCount)
    {
        const int rows = extent.bottom - extent.top;
        rowStarts.assign(2 * (rows + 1), 0);
        for (const eBox& box : narrow) {
            ++rowStarts[box.top - extent.top + 1];
            ++rowStarts[rows + 1 + box.bottom - extent.top];
        }
        std::partial_sum(rowStarts.begin(), rowStarts.end(), rowStarts.begin());
        events.resize(2 * narrow.size());
        nextEvent.assign(rowStarts.begin(), rowStarts.end() - 1);
        // Through pointers held apart: the compiler could not tell that writing an event leaves the vectors alone.
        eSpan* const sorted = events.data();
        int* const next = nextEvent.data();
        for (const eBox& box : narrow) {
            const eSpan span{box.left - origin, box.right - origin};
            sorted[next[box.top - extent.top]++] = span;
            sorted[next[rows + box.bottom - extent.top]++] = span;
        }
        std::ranges::sort(wide, {}, &eBox::top);
        coverage.assign(static_cast<std::size_t>(wordCount) * kWordBits, 0);
        columns.assign(wordCount, 0);
    }

    /// `row` counts from the extent's top, `y` from the bitmap's.
    void advance(int row, int rows, int y)
    {
        // Without a branch on whether a column's coverage ends or begins: where boxes of a layer overlap, as the bars
        // of its channels do, that would be mispredicted half the time.
        const auto bitIf = [](bool set, int column) { return std::uint64_t{set} << (column % kWordBits); };
        for (int i = rowStarts[rows + row]; i < rowStarts[rows + row + 1]; ++i) {
            const eSpan span = events[i];
            for (int column = span.left; column < span.right; ++column)
                columns[column / kWordBits] &= ~bitIf(--coverage[column] == 0, column);
        }
        for (int i = rowStarts[row]; i < rowStarts[row + 1]; ++i) {
            const eSpan span = events[i];
            for (int column = span.left; column < span.right; ++column)
                columns[column / kWordBits] |= bitIf(coverage[column]++ == 0, column);
        }
        std::erase_if(activeWide, [&](int index) { return wide[index].bottom <= y; });
        for (; nextWide < wide.size() && wide[nextWide].top == y; ++nextWide)
            activeWide.push_back(static_cast<int>(nextWide));
    }
};

void eDirectFill::fillAll(std::span<const ePixelRect> areas, wxPoint offset)
{
    const eFillLayer layer{m_colour, areas, offset};
    fillLayers(std::span(&layer, 1));
}

void eDirectFill::fillLayers(std::span<const eFillLayer> layers)
{
    // Kept from one call to the next: a repaint fills tens of thousands of boxes, and vectors that grow to hold them
    // anew each time cost the system's page faults on every repaint.
    static thread_local std::vector<eSweep> kept;
    if (kept.size() < layers.size())
        kept.resize(layers.size());
    const std::span<eSweep> sweeps(kept.data(), layers.size());
    eBox extent{std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                std::numeric_limits<int>::min()};
    for (std::size_t i = 0; i < layers.size(); ++i) {
        eSweep& sweep = sweeps[i];
        sweep.reset(layers[i].colour);
        // Room for all, as most boxes are narrow. Each is written there one side at a time: a box put together in
        // memory and then copied whole waits for its parts to arrive, at every box.
        sweep.narrow.resize(layers[i].areas.size());
        std::size_t narrowCount = 0;
        for (const ePixelRect& area : layers[i].areas) {
            const eBox box = boxOf(area, layers[i].offset);
            if (box.isEmpty())
                continue;
            if (box.right - box.left >= kNarrowest) {
                sweep.wide.push_back(box);
            } else {
                eBox& narrow = sweep.narrow[narrowCount++];
                narrow.left = box.left;
                narrow.right = box.right;
                narrow.top = box.top;
                narrow.bottom = box.bottom;
            }
            extent = {std::min(extent.left, box.left), std::max(extent.right, box.right), std::min(extent.top, box.top),
                      std::max(extent.bottom, box.bottom)};
        }
        sweep.narrow.resize(narrowCount);
    }
    if (extent.isEmpty())
        return;

    // Row by row, from top to bottom, each layer in turn: so every row is written in the order of memory however
    // tall and thin the boxes are, and while it lies in the processor's cache for all the layers.
    const int rows = extent.bottom - extent.top;
    const int firstWord = extent.left / kWordBits;
    const int wordCount = (extent.right - 1) / kWordBits - firstWord + 1;
    const int origin = firstWord * kWordBits;
    for (eSweep& sweep : sweeps)
        sweep.prepare(extent, origin, wordCount);

    // The words that lie wholly within the clip are blended here; only one at the clip's right edge needs care.
    const eBlend blend = blendOf();
    const int wholeWords = std::clamp((m_clip.x + m_clip.width - origin) / kWordBits, 0, wordCount);
    for (int row = 0; row < rows; ++row) {
        const int y = extent.top + row;
        std::uint32_t* pixels = m_pixels + y * m_rowLength;
        for (eSweep& sweep : sweeps) {
            sweep.advance(row, rows, y);
            for (const int index : sweep.activeWide)
                std::fill(pixels + sweep.wide[index].left, pixels + sweep.wide[index].right, sweep.colour);
            std::uint32_t* const first = pixels + origin;
            for (int word = 0; word < wholeWords; ++word) {
                const std::uint64_t bits = sweep.columns[word];
                if (bits == ~std::uint64_t{0})
                    std::fill_n(first + word * kWordBits, kWordBits, sweep.colour);
                else if (bits != 0)
                    blend(first + word * kWordBits, bits, sweep.colour);
            }
            for (int word = wholeWords; word < wordCount; ++word) {
                if (const std::uint64_t bits = sweep.columns[word]; bits != 0)
                    fillColumns(pixels, origin + word * kWordBits, bits, sweep.colour);
            }
        }
    }
}
