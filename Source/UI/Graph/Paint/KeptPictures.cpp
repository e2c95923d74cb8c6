#include "UI/Graph/Paint/KeptPictures.h"

#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Scale.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {

/// Enough for the distinct labels of many repaints, and small: a label of a hundred by twenty pixels keeps 16 KB.
constexpr std::size_t kKept = 256;

/// Around the reach, for the parts of glyphs that lie outside what the toolkit measures.
constexpr int kMargin = 4;

constexpr int kOpaqueDepth = 24;

/// The drawing made on a plain background, as an opaque bitmap of the context's magnification.
wxBitmap drawnOn(const wxColour& paper, wxSize size, double scale, const eKeptPictures::eDrawing& drawing, wxPoint at)
{
    wxBitmap bitmap;
    bitmap.CreateWithDIPSize(size, scale, kOpaqueDepth);
    wxMemoryDC dc(bitmap);
    fillRect(dc, wxRect(size), paper);
    drawing(dc, at);
    return bitmap;
}

}  // namespace

const eKeptPictures::ePicture* eKeptPictures::find(wxDC& dc, const wxFont& font, const wxString& key,
                                                   const eReach& reach, const eDrawing& drawing)
{
    if (!eDirectFill(dc, {}).isAvailable())
        return nullptr;
    const eSetting setting{font, dc.GetContentScaleFactor(), theScreenDpi.y, theUiScaleX, theUiScaleY};
    if (setting != m_setting) {
        m_pictures.clear();
        m_setting = setting;
    }
    if (const auto found = m_pictures.find(key); found != m_pictures.end())
        return found->second.overlay.scale > 0 ? &found->second : nullptr;

    if (m_pictures.size() >= kKept)
        m_pictures.clear();
    const wxRect covered = reach(dc);
    const wxRect area = wxRect(covered).Inflate(kMargin);
    const wxPoint point = -area.GetTopLeft();
    wxBitmap onBlack = drawnOn(*wxBLACK, area.GetSize(), setting.scale, drawing, point);
    wxBitmap onWhite = drawnOn(*wxWHITE, area.GetSize(), setting.scale, drawing, point);
    wxMemoryDC black;
    black.SelectObjectAsSource(onBlack);
    wxMemoryDC white;
    white.SelectObjectAsSource(onWhite);
    eDirectFill::eOverlay overlay = eDirectFill::overlayOf(eDirectFill(black, {}), eDirectFill(white, {}));
    // The overlay begins where the drawing's area does.
    overlay.offset += wxPoint(area.x * overlay.scale, area.y * overlay.scale);
    const ePicture& picture = m_pictures.emplace(key, ePicture{covered, std::move(overlay)}).first->second;
    return picture.overlay.scale > 0 ? &picture : nullptr;
}

void eKeptPictures::lay(wxDC& dc, const ePicture& picture, wxPoint at)
{
    eDirectFill(dc, {}).lay(picture.overlay, at);
}
