// A device context that draws into a bitmap and keeps a list of the texts and rectangles drawn on it, so that a
// test can read what a painter wrote and where, without looking at pixels.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>

struct eDrawnText {
    wxString text;
    wxRect rect;  ///< where it covers, as the device measures it; rotated texts are left out
};

struct eRecordingParts {
    explicit eRecordingParts(wxSize size);

    wxBitmap bitmap;
    wxMemoryDC memory;
    std::vector<eDrawnText> texts;
    std::vector<eDrawnText> upwardTexts;
    std::vector<wxRect> rectangles;
    std::size_t longestMeasured = 0;
};

/// It offers no graphics context, so that everything goes through the calls it records.
class eRecordingDC : private eRecordingParts, public wxDC {
public:
    explicit eRecordingDC(wxSize size);

    [[nodiscard]] const std::vector<eDrawnText>& drawnTexts() const { return texts; }
    /// Those turned by 90 degrees to read upwards, with what they cover as they stand.
    [[nodiscard]] const std::vector<eDrawnText>& drawnUpwardTexts() const { return upwardTexts; }
    [[nodiscard]] const std::vector<wxRect>& drawnRectangles() const { return rectangles; }
    /// In characters, of the texts measured or drawn: the toolkit lays out the whole of each, whatever fits.
    [[nodiscard]] std::size_t longestMeasuredText() const { return longestMeasured; }
    void forget();
};
