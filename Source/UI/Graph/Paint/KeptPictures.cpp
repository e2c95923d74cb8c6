#include "UI/Graph/Paint/KeptPictures.h"

#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Scale.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {

/// Enough for the distinct labels of many repaints, and small: a label of a hundred by twenty pixels keeps 16 KB.
constexpr std::size_t kKept = 256;
constexpr std::size_t kGeneration = kKept / 2;

/// Around the reach, for the parts of glyphs that lie outside what the toolkit measures.
constexpr int kMargin = 4;

constexpr int kOpaqueDepth = 24;

/// The drawing made on a plain background, in an opaque bitmap of the context's magnification.
class eDrawnOn {
public:
    eDrawnOn(const wxColour& paper, wxSize size, double scale, const eKeptPictures::eDrawing& drawing, wxPoint at)
    {
        m_bitmap.CreateWithDIPSize(size, scale, kOpaqueDepth);
        m_dc.SelectObject(m_bitmap);
        fillRect(m_dc, wxRect(size), paper);
        drawing(m_dc, at);
    }

    /// Its pixels, read from the context that drew them.
    [[nodiscard]] eDirectFill pixels() { return eDirectFill(m_dc, {}); }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

}  // namespace

const eKeptPictures::ePicture* eKeptPictures::find(wxDC& dc, const wxFont& font, const wxString& key,
                                                   const eReach& reach, const eDrawing& drawing)
{
    if (!eDirectFill(dc, {}).isAvailable())
        return nullptr;
    const eSetting setting{font, dc.GetContentScaleFactor(), theScreenDpi.y, theUiScaleX, theUiScaleY};
    if (setting != m_setting) {
        m_pictures.clear();
        m_older.clear();
        m_setting = setting;
    }
    const auto usable = [](const ePicture& picture) { return picture.overlay.scale > 0 ? &picture : nullptr; };
    if (const auto found = m_pictures.find(key); found != m_pictures.end())
        return usable(found->second);
    // Views that scroll bring new texts at every repaint: those in use are kept while the others are forgotten, a
    // generation at a time. A picture stays where it lies in memory as it goes from one generation to the next.
    const auto keepRoom = [this] {
        if (m_pictures.size() >= kGeneration) {
            m_older = std::move(m_pictures);
            m_pictures.clear();
        }
    };
    if (auto older = m_older.extract(key)) {
        keepRoom();
        return usable(m_pictures.insert(std::move(older)).position->second);
    }
    keepRoom();
    const wxRect covered = reach(dc);
    const wxRect area = wxRect(covered).Inflate(kMargin);
    const wxPoint point = -area.GetTopLeft();
    eDrawnOn onBlack(*wxBLACK, area.GetSize(), setting.scale, drawing, point);
    eDrawnOn onWhite(*wxWHITE, area.GetSize(), setting.scale, drawing, point);
    eDirectFill::eOverlay overlay = eDirectFill::overlayOf(onBlack.pixels(), onWhite.pixels());
    // The overlay begins where the drawing's area does.
    overlay.offset += wxPoint(area.x * overlay.scale, area.y * overlay.scale);
    return usable(m_pictures.emplace(key, ePicture{covered, std::move(overlay)}).first->second);
}

void eKeptPictures::lay(wxDC& dc, const ePicture& picture, wxPoint at)
{
    eDirectFill(dc, {}).lay(picture.overlay, at);
}
