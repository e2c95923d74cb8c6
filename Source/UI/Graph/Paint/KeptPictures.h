// Small drawings that a repaint makes many times over, such as the labels of bookmarks: each is drawn once by the
// toolkit, kept, and laid over the plot by writing its pixels straight in, which costs a fraction of drawing text.
#pragma once

#include "UI/Theme/DirectFill.h"

#include <functional>
#include <unordered_map>

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

class eKeptPictures {
public:
    struct ePicture {
        wxRect reach;  ///< what the drawing covers around its point, in the context's coordinates
        eDirectFill::eOverlay overlay;
    };

    /// Says what the drawing will cover around its point (a little beyond it does no harm).
    using eReach = std::function<wxRect(wxDC& dc)>;
    /// Draws the picture with the point it is drawn at.
    using eDrawing = std::function<void(wxDC& dc, wxPoint at)>;

    /// The picture of a key, made from the drawing where there is none yet. The key names everything that the
    /// drawing depends on but its font, the context's magnification and the text scale: when one of these changes,
    /// every picture is made anew. None where the context's pixels cannot be written straight.
    [[nodiscard]] const ePicture* find(wxDC& dc, const wxFont& font, const wxString& key, const eReach& reach,
                                       const eDrawing& drawing);

    /// Lays the picture with its point at `at`: the same pixels, within a rounding step, as the drawing made there
    /// would give, whatever lies under it.
    static void lay(wxDC& dc, const ePicture& picture, wxPoint at);

    /// How many are kept; beyond a few hundred, those not used for longest are forgotten.
    [[nodiscard]] std::size_t size() const { return m_pictures.size() + m_older.size(); }

private:
    /// What every picture depends on.
    struct eSetting {
        wxFont font;
        double scale = 0;
        int dpi = 0;
        float scaleX = 0;
        float scaleY = 0;

        bool operator==(const eSetting&) const = default;
    };

    using ePictures = std::unordered_map<wxString, ePicture, wxStringHash>;

    eSetting m_setting;
    ePictures m_pictures;  ///< those used since the last were moved to `m_older`
    ePictures m_older;     ///< forgotten when `m_pictures` is full again
};
