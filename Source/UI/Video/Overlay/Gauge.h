// The base of the instruments that are drawn over the video. A gauge is a painter: it needs no window.
#pragma once

#include "Engine/Analysis/CursorTicks.h"
#include "Engine/Base/Rgb.h"

#include <wx/bitmap.h>

struct eChannelRef;

inline constexpr eRgb kGaugeBodyColour{30, 30, 30};

/// The body is dark in both colour schemes, and so is what the gauges write on it.
inline constexpr eRgb kGaugeTextColour{220, 220, 220};
inline constexpr eRgb kComparedColour{221, 221, 221};  ///< of all that shows the compared lap
inline constexpr int kGaugeCornerRadius = 2;
inline constexpr int kGaugePointSize = 12;

/// It finds its channels by name at every draw, and so follows loads and changes of the aliases.
class eGauge {
public:
    virtual ~eGauge() = default;

    [[nodiscard]] const wxRect& box() const { return m_box; }
    void place(const wxRect& box);

    /// Forgets the pictures of the parts that do not move.
    void invalidate()
    {
        m_cache = wxBitmap();
        m_static = wxBitmap();
    }

    /// Shows the base tick, and while laps are compared the other beside it. Nothing is drawn into an empty box.
    void draw(wxDC& dc, const eCursorTicks& ticks);

    /// Fills what the gauge covers with pure green, one pixel to the right and down.
    void drawShape(wxDC& dc) const;

protected:
    [[nodiscard]] static bool isComparing();
    [[nodiscard]] virtual bool isEmpty() const { return m_box.IsEmpty(); }

    /// The text colour is set.
    virtual void paint(wxDC& dc, const eCursorTicks& ticks) = 0;

    /// Pen and brush are set. `box` is the gauge's own, already moved.
    virtual void paintShape(wxDC& dc, const wxRect& box) const = 0;

    /// Copies the part that does not move to the box's corner. `paintBackground` paints it once, on black.
    void drawCached(wxDC& dc, wxSize size);
    virtual void paintBackground(wxDC&) {}

    /// Copies the part that does not move over `area`, where it stands in the layout; black in it is transparent, so
    /// that a neighbour shows through. `paintStatic` paints it on black, once for each `key`, into a bitmap of the
    /// area's size, with `box` where the gauge's box lies in it.
    void drawStatic(wxDC& dc, const wxRect& area, const wxString& key);
    virtual void paintStatic(wxDC&, const wxRect& /*box*/) {}

private:
    wxRect m_box{0, 0, 10, 10};
    wxBitmap m_cache;
    wxBitmap m_static;
    wxRect m_staticArea;
    wxString m_staticKey;
};

/// A channel's raw value, which is 0 where there is none, and the range that a gauge spans.
struct eGaugeReading {
    eGaugeReading(eChannelRef& channel, std::optional<int> tick);

    /// From 0 to 1.
    [[nodiscard]] double fraction() const;

    double raw = 0;
    double minimum = 0;
    double range = 1;
};

/// The values of both laps; the second is empty unless they are compared.
struct eGaugeTexts {
    eGaugeTexts(eChannelRef& channel, const eCursorTicks& ticks, bool comparing);

    [[nodiscard]] const wxString& longer() const { return value.length() > compared.length() ? value : compared; }

    wxString value;
    wxString compared;
};

/// The channel's name and unit on one line.
[[nodiscard]] wxString gaugeCaption(const eChannelRef& channel);

/// A bold font of that size, or as much smaller as the text needs to fit the box; at least one point.
void setFittingFont(wxDC& dc, wxSize box, const wxString& text, int pointSize = kGaugePointSize);

void drawTextCentredOn(wxDC& dc, const wxString& text, wxPoint centre);
void drawTextBelow(wxDC& dc, const wxString& text, wxPoint topCentre);

/// A brush and a thin pen of one colour.
void setSolidColour(wxDC& dc, eRgb colour);
