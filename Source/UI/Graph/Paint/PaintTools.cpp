#include "UI/Graph/Paint/PaintTools.h"

#include "Engine/Base/Saturate.h"
#include "UI/Graph/Paint/KeptPictures.h"
#include "UI/Theme/DirectFill.h"
#include "UI/Theme/Scale.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <memory>
#include <unordered_map>

namespace {

/// Farther than any label is wide.
constexpr double kOffscreen = 10000;

void useFill(wxDC& dc, const wxBrush& brush)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(brush);
}

void fillArea(wxDC& dc, const wxRect& area)
{
    if (!area.IsEmpty())
        dc.DrawRectangle(area);
}

wxBrush patternBrush(const wxColour& colour, std::string_view pattern, bool upright)
{
    const int length = static_cast<int>(pattern.size());
    wxImage image(upright ? wxSize(1, length) : wxSize(length, 1));
    image.SetRGB(wxRect(image.GetSize()), colour.Red(), colour.Green(), colour.Blue());
    image.InitAlpha();
    std::transform(pattern.begin(), pattern.end(), image.GetAlpha(),
                   [](char pixel) { return pixel == '#' ? wxALPHA_OPAQUE : wxALPHA_TRANSPARENT; });
    return wxBrush(wxBitmap(image));
}

constexpr std::size_t kLongestPattern = 64;

/// Bit i for character i.
std::uint64_t drawnBits(std::string_view pattern)
{
    std::uint64_t drawn = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        drawn |= pattern[i] == '#' ? std::uint64_t{1} << i : 0;
    return drawn;
}

/// Lines of one pattern that lie side by side as one wider line: their dashes are the same.
std::vector<wxRect> besideEachOther(std::span<const wxRect> lines, bool upright)
{
    // Along the lines and across them.
    const auto along = [upright](const wxRect& line) {
        return upright ? std::pair(line.y, line.height) : std::pair(line.x, line.width);
    };
    const auto across = [upright](wxRect& line) -> std::pair<int&, int&> {
        return upright ? std::pair<int&, int&>(line.x, line.width) : std::pair<int&, int&>(line.y, line.height);
    };
    std::vector<wxRect> sorted(lines.begin(), lines.end());
    const auto before = [&](wxRect a, wxRect b) {
        return std::pair(along(a), across(a).first) < std::pair(along(b), across(b).first);
    };
    // The edges of bands that follow each other, as a repaint's thousands of bookmarks do, already lie in order.
    if (!std::ranges::is_sorted(sorted, before))
        std::ranges::sort(sorted, before);
    std::vector<wxRect> result;
    for (wxRect line : sorted) {
        if (!result.empty() && along(result.back()) == along(line)) {
            auto [start, size] = across(result.back());
            if (const auto [lineStart, lineSize] = across(line); lineStart <= start + size) {
                size = std::max(size, lineStart + lineSize - start);
                continue;
            }
        }
        result.push_back(line);
    }
    return result;
}

/// A text in a font, at a scale.
struct eTextKey {
    wxString face;
    double points = 0;
    int weight = 0;
    int style = 0;
    int lines = 0;  ///< underlined, struck through
    double contentScale = 1;
    int screenDpi = 0;  ///< turns points into pixels
    float scaleX = 1;
    float scaleY = 1;
    wxString text;

    bool operator==(const eTextKey&) const = default;
};

struct eTextKeyHash {
    std::size_t operator()(const eTextKey& key) const
    {
        std::size_t hash = wxStringHash()(key.text);
        for (const std::size_t part :
             {wxStringHash()(key.face), std::hash<double>()(key.points),
              std::hash<int>()(key.weight * 8 + key.style * 3 + key.lines), std::hash<double>()(key.contentScale),
              std::hash<int>()(key.screenDpi), std::hash<float>()(key.scaleX), std::hash<float>()(key.scaleY)})
            hash = hash * 31 + part;
        return hash;
    }
};

/// The toolkit compares two fonts that do not share their data by measuring text with each.
bool isSameFace(const wxFont& one, const wxFont& other)
{
    return one.GetRefData() == other.GetRefData() ||
           (one.GetFractionalPointSize() == other.GetFractionalPointSize() &&
            one.GetNumericWeight() == other.GetNumericWeight() && one.GetStyle() == other.GetStyle() &&
            one.GetUnderlined() == other.GetUnderlined() && one.GetStrikethrough() == other.GetStrikethrough() &&
            one.GetFaceName() == other.GetFaceName());
}

}  // namespace

void fillRect(wxDC& dc, const wxRect& area, const wxColour& colour)
{
    if (colour.Alpha() == wxALPHA_OPAQUE) {
        if (eDirectFill pixels(dc, toRgb(colour)); pixels.isAvailable()) {
            pixels.fill(area);
            return;
        }
    }
    useFill(dc, colour);
    fillArea(dc, area);
}

void fillRects(wxDC& dc, std::span<const ePixelRect> rects, wxPoint origin, const wxColour& colour)
{
    if (eDirectFill pixels(dc, toRgb(colour)); pixels.isAvailable()) {
        pixels.fillAll(rects, origin);
        return;
    }
    useFill(dc, colour);
    for (const ePixelRect& rect : rects)
        fillArea(dc, wxRect(origin.x + rect.x, origin.y + rect.y, rect.width, rect.height));
}

namespace {

/// The rectangles of layers that have been filled, emptied, with the room they took: a repaint fills tens of thousands
/// of them, and vectors that grow anew each time cost the system's page faults on every repaint.
std::vector<std::vector<ePixelRect>>& spareAreas()
{
    static thread_local std::vector<std::vector<ePixelRect>> spare;
    return spare;
}

}  // namespace

void eFillBatch::add(std::span<const ePixelRect> rects, wxPoint origin, const wxColour& colour)
{
    if (rects.empty())
        return;
    std::vector<ePixelRect>& areas = room(origin, colour);
    areas.insert(areas.end(), rects.begin(), rects.end());
}

std::vector<ePixelRect>& eFillBatch::room(wxPoint origin, const wxColour& colour)
{
    if (m_layers.empty() || m_layers.back().colour != colour || m_layers.back().origin != origin) {
        std::vector<std::vector<ePixelRect>>& spare = spareAreas();
        m_layers.emplace_back(colour, origin, std::vector<ePixelRect>());
        if (!spare.empty()) {
            m_layers.back().areas = std::move(spare.back());
            spare.pop_back();
        }
    }
    return m_layers.back().areas;
}

void eFillBatch::flush()
{
    if (m_layers.empty())
        return;
    if (eDirectFill pixels(m_dc, {}); pixels.isAvailable()) {
        std::vector<eDirectFill::eFillLayer> layers;
        for (const eLayer& layer : m_layers) {
            if (!layer.areas.empty())
                layers.push_back({eDirectFill::pixelOf(toRgb(layer.colour)), layer.areas, layer.origin});
        }
        pixels.fillLayers(layers);
    } else {
        for (const eLayer& layer : m_layers) {
            useFill(m_dc, layer.colour);
            for (const ePixelRect& area : layer.areas)
                fillArea(m_dc, wxRect(layer.origin.x + area.x, layer.origin.y + area.y, area.width, area.height));
        }
    }
    // Last first, so that the next batch's layers take the room of this one's in the same order: a graph fills its
    // layers as the one before it did, and each then finds room enough for its rectangles without growing.
    for (auto layer = m_layers.rbegin(); layer != m_layers.rend(); ++layer) {
        layer->areas.clear();
        spareAreas().push_back(std::move(layer->areas));
    }
    m_layers.clear();
}

void drawPicture(wxDC& dc, const wxBitmap& picture)
{
    {
        wxMemoryDC source;
        source.SelectObjectAsSource(picture);
        const eDirectFill from(source, {});
        if (eDirectFill to(dc, {}); to.copyFrom(from))
            return;
    }
    dc.DrawBitmap(picture, 0, 0);
}

void outlineRect(wxDC& dc, const wxRect& area, const wxColour& colour)
{
    const ePixelRect sides[] = {{0, 0, area.width, 1},
                                {0, area.height - 1, area.width, 1},
                                {0, 0, 1, area.height},
                                {area.width - 1, 0, 1, area.height}};
    fillRects(dc, sides, area.GetTopLeft(), colour);
}

void drawPatternLines(wxDC& dc, std::span<const wxRect> lines, const wxColour& colour, std::string_view pattern)
{
    if (lines.empty() || pattern.empty())
        return;
    const bool upright = lines.front().width == 1;
    if (eDirectFill pixels(dc, toRgb(colour)); pixels.isAvailable() && pattern.size() <= kLongestPattern) {
        for (const wxRect& line : besideEachOther(lines, upright))
            pixels.fillPattern(line, upright, drawnBits(pattern), static_cast<int>(pattern.size()));
        return;
    }
    useFill(dc, patternBrush(colour, pattern, upright));
    for (const wxRect& line : lines)
        fillArea(dc, line);
}

wxSize textExtent(const wxDC& dc, const wxString& text)
{
    // Enough for the texts of several repaints; beyond it, the sizes are measured afresh.
    constexpr std::size_t kRemembered = 4096;
    static std::unordered_map<eTextKey, wxSize, eTextKeyHash> sizes;

    const wxFont& font = dc.GetFont();
    eTextKey key{font.GetFaceName(),
                 font.GetFractionalPointSize(),
                 font.GetNumericWeight(),
                 static_cast<int>(font.GetStyle()),
                 font.GetUnderlined() || font.GetStrikethrough() ? 1 + static_cast<int>(font.GetStrikethrough()) : 0,
                 dc.GetContentScaleFactor(),
                 theScreenDpi.y,
                 theUiScaleX,
                 theUiScaleY,
                 text};
    if (const auto found = sizes.find(key); found != sizes.end())
        return found->second;
    if (sizes.size() >= kRemembered)
        sizes.clear();
    return sizes.emplace(std::move(key), dc.GetTextExtent(text)).first->second;
}

wxString shortenedToFit(const wxDC& dc, const wxString& text, int room)
{
    if (textExtent(dc, text).x <= room)
        return text;
    const auto shortened = [&](std::size_t length) { return wxString(text.Left(length)).Trim() + wxString(L"\u2026"); };
    // A longer start is never narrower.
    std::size_t fits = 0;
    std::size_t tooLong = text.length();
    while (tooLong - fits > 1) {
        const std::size_t middle = (fits + tooLong) / 2;
        (textExtent(dc, shortened(middle)).x <= room ? fits : tooLong) = middle;
    }
    const wxString result = shortened(fits);
    return textExtent(dc, result).x <= room ? result : wxString();
}

void useText(wxDC& dc, const wxFont& font, const wxColour& colour)
{
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(colour);
    dc.SetFont(font);
}

void drawText(wxDC& dc, const wxString& text, int x, int y)
{
    if (wxGraphicsContext* context = dc.GetGraphicsContext())
        context->DrawText(text, x, y);
    else
        dc.DrawText(text, x, y);
}

void drawKeptText(wxDC& dc, const wxString& text, int x, int y)
{
    // The pictures of each font apart: a repaint writes in a few fonts, and those of one are all made anew when its
    // font changes.
    constexpr std::size_t kFonts = 4;
    if (text.empty())
        return;
    static std::vector<std::pair<wxFont, std::unique_ptr<eKeptPictures>>> keptByFont;

    const wxFont font = dc.GetFont();
    const wxColour colour = dc.GetTextForeground();
    auto kept = std::ranges::find_if(keptByFont, [&font](const auto& entry) { return isSameFace(entry.first, font); });
    if (kept == keptByFont.end()) {
        if (keptByFont.size() >= kFonts)
            keptByFont.clear();
        keptByFont.emplace_back(font, std::make_unique<eKeptPictures>());
        kept = keptByFont.end() - 1;
    }
    wxString key = text;
    for (const unsigned char channel : {colour.Red(), colour.Green(), colour.Blue()})
        key += wxUniChar(0x100 + channel);
    const auto reach = [&text](wxDC& on) { return wxRect(textExtent(on, text)); };
    const auto drawing = [&](wxDC& on, wxPoint at) {
        useText(on, font, colour);
        drawText(on, text, at.x, at.y);
    };
    // The font that the pictures were made with, which is told from their own at once.
    if (const eKeptPictures::ePicture* picture = kept->second->find(dc, kept->first, key, reach, drawing))
        eKeptPictures::lay(dc, *picture, {x, y});
    else
        drawText(dc, text, x, y);
}

int nearPixel(double x, const wxRect& area)
{
    return truncateToInt(std::clamp(x, area.x - kOffscreen, area.GetRight() + kOffscreen));
}

bool fillRowsOfTwoKinds(wxDC& dc, const wxRect& area, std::span<const std::uint32_t> plain,
                        std::span<const std::uint32_t> patterned, std::string_view pattern)
{
    eDirectFill pixels(dc, {});
    if (!pixels.isAvailable() || pattern.empty() || pattern.size() > kLongestPattern)
        return false;
    pixels.fillRows(area, plain, patterned, drawnBits(pattern), static_cast<int>(pattern.size()));
    return true;
}
