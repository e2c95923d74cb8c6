// What coach mode draws over its picture of the program: a frame, the palette, a caption and the user's strokes.
#pragma once

#include <array>
#include <vector>

#include <wx/gdicmn.h>

class wxDC;
class wxFont;

// They last for the rest of the run.
inline int theCoachColour = 1;  ///< an index of the palette
inline int theCoachPenWidth = 2;

inline constexpr int kCoachColourCount = 5;

/// By one pixel, between 1 and 10.
void stepCoachPenWidth(bool wider);

/// Coach mode's own strip across the top of the board, in the room of the frame's menu and tool bars, which a still
/// picture has no use for: the colour buttons and the caption side by side, or one above the other on a narrow board.
/// So it covers none of the desktops' tabs or the panes' titles at any text scale.
struct eCoachBanner {
    wxRect area;     ///< the strip, from the board's top across its width
    wxRect palette;  ///< the ground of the colour buttons; empty where they do not fit
    std::array<wxPoint, kCoachColourCount> buttons{};
    int buttonRadius = 0;
    wxRect caption;  ///< the caption's room; empty where it does not fit
    /// Where the picture's top row lies: at the board's top, so that the picture shows the program where it is and
    /// the strip lies over its bars; lower where the strip needs more room than the bars, at the cost of its foot.
    int pictureTop = 0;
};

[[nodiscard]] wxFont coachCaptionFont();

/// `captionText` is the caption's extent, `barsHeight` that of the frame's bars above its client area.
[[nodiscard]] eCoachBanner layoutCoachBanner(wxSize board, wxSize captionText, int barsHeight);

class eCoachBoard {
public:
    static constexpr const char* kCaption = "TRACEMILL coach mode";

    /// Whenever the board or the frame's bars change their size.
    void arrange(const eCoachBanner& banner) { m_banner = banner; }
    [[nodiscard]] const eCoachBanner& banner() const { return m_banner; }

    /// Chooses a colour on the strip, or starts a stroke below it.
    void press(wxPoint position);
    void drag(wxPoint position);

    /// Over the picture: the strip, the frame and the strokes.
    void paint(wxDC& dc, wxSize boardSize) const;

private:
    struct eCoachPoint {
        wxPoint position;
        bool continues = false;
        int colour = 0;
        int penWidth = 0;
    };

    void addPoint(wxPoint position, bool continues);
    void paintBanner(wxDC& dc) const;
    void paintStrokes(wxDC& dc) const;

    eCoachBanner m_banner;
    std::vector<eCoachPoint> m_points;
    bool m_hasStroke = false;  ///< since the button was last pressed
};
