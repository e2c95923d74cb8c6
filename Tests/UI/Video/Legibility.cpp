#include "Legibility.h"

#include "UI/Video/Overlay/BarGauge.h"
#include "UI/Video/Overlay/ClassicGauge.h"
#include "UI/Video/Overlay/OverlayLayout.h"
#include "UI/Video/Overlay/TextGauge.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

std::string describe(const eDrawnText& text)
{
    const wxRect& r = text.rect;
    return wxString::Format("\"%s\" at (%d, %d) %d x %d", text.text, r.x, r.y, r.width, r.height).utf8_string();
}

std::string describe(const wxRect& r)
{
    return wxString::Format("(%d, %d) %d x %d", r.x, r.y, r.width, r.height).utf8_string();
}

/// Values, captions and names that each kind writes while laps are not compared.
int textsOf(const eGauge& gauge)
{
    if (dynamic_cast<const eBarGauge*>(&gauge))
        return 1;
    if (dynamic_cast<const eClassicGauge*>(&gauge) || dynamic_cast<const eTextGauge*>(&gauge))
        return 2;
    return 0;
}

}  // namespace

std::vector<std::string> textProblems(const std::vector<eDrawnText>& texts, const wxRect& bounds, int leastHeight,
                                      std::size_t firstUpward)
{
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const eDrawnText& text = texts[i];
        if (text.text.empty())
            continue;
        if (!bounds.Contains(text.rect))
            problems.push_back(describe(text) + " is cut by " + describe(bounds));
        if ((i < firstUpward ? text.rect.height : text.rect.width) < leastHeight)
            problems.push_back(describe(text) + " is lower than " + std::to_string(leastHeight));
        // A line of text is higher than its letters: lines that share up to a third of their height keep them
        // apart.
        for (std::size_t j = 0; j < i; ++j) {
            const wxRect shared = texts[j].rect.Intersect(text.rect);
            const int line = std::min(texts[j].rect.height, text.rect.height);
            if (!texts[j].text.empty() && !shared.IsEmpty() && shared.height > line / 3)
                problems.push_back(describe(text) + " lies on " + describe(texts[j]));
        }
    }
    return problems;
}

std::vector<std::string> layoutProblems(eOverlayLayout& layout, wxSize window, const eCursorTicks& ticks,
                                        bool everyGauge)
{
    layout.fitToWindow(window);
    // The layout may write smaller than the text scale asks, but never smaller than at a text scale of 1.
    const int leastHeight =
        gaugeLineHeight(static_cast<int>(std::lround(kSmallestGaugePointSize * layout.pointScale())));
    eRecordingDC dc(window);
    std::vector<std::string> problems;
    const auto& entries = layout.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        eGauge& gauge = *entries[i].gauge;
        const wxRect extent = gauge.extent();
        const std::string name = "gauge " + std::to_string(i + 1) + " " + describe(extent);
        if (!entries[i].shown) {
            if (everyGauge && entries[i].grows)
                problems.push_back(name + " is left out");
            continue;
        }
        if (!wxRect(window).Contains(extent))
            problems.push_back(name + " leaves the window");
        for (std::size_t j = 0; j < i; ++j) {
            if (entries[j].shown && extent.Intersects(entries[j].gauge->extent()))
                problems.push_back(name + " lies on gauge " + std::to_string(j + 1));
        }

        dc.forget();
        gauge.draw(dc, ticks);
        std::vector<eDrawnText> texts = dc.drawnTexts();
        texts.insert(texts.end(), dc.drawnUpwardTexts().begin(), dc.drawnUpwardTexts().end());
        for (const std::string& problem : textProblems(texts, extent, leastHeight, dc.drawnTexts().size()))
            problems.push_back(name + ": " + problem);
        if (std::ssize(texts) < textsOf(gauge))
            problems.push_back(name + " writes " + std::to_string(texts.size()) + " of its texts");
        for (const eDrawnText& text : texts) {
            if (text.text.Contains(wxString::FromUTF8("…")))
                problems.push_back(name + " shortens " + describe(text));
        }
    }
    return problems;
}

std::vector<std::string> paintBeyondExtents(const eOverlayLayout& layout, const eCursorTicks& ticks)
{
    std::vector<std::string> problems;
    const auto& entries = layout.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].shown)
            continue;
        eGauge& gauge = *entries[i].gauge;
        const wxRect extent = gauge.extent();
        // Wide enough for a disc, a dot or a thick line that a gauge would let stray past its edge.
        const int margin = 2 * gaugeLineHeight(kGaugePointSize);
        const wxRect around = wxRect(extent).Inflate(margin);
        wxBitmap bitmap(around.GetSize(), 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            dc.SetDeviceOrigin(-around.x, -around.y);
            gauge.draw(dc, ticks);
        }
        const wxImage picture = bitmap.ConvertToImage();
        const unsigned char* pixels = picture.GetData();
        const int width = picture.GetWidth();
        wxRect beyond;
        for (int y = 0; y < picture.GetHeight(); ++y) {
            // Only the pixels outside the extent.
            const bool besideExtent = y >= margin && y < margin + extent.height;
            for (int x = 0; x < width; x = besideExtent && x == margin - 1 ? margin + extent.width : x + 1) {
                const unsigned char* pixel = pixels + 3 * (std::ptrdiff_t{y} * width + x);
                if (pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0)
                    beyond.Union({around.x + x, around.y + y, 1, 1});
            }
        }
        if (!beyond.IsEmpty())
            problems.push_back("gauge " + std::to_string(i + 1) + " " + describe(extent) + " paints over " +
                               describe(beyond));
    }
    return problems;
}
