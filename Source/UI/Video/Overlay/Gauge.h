// The base of the instruments that are drawn over the video. A gauge is a painter: it needs no window.
#pragma once

#include "Engine/Analysis/CursorTicks.h"
#include "Engine/Base/Rgb.h"

#include <initializer_list>
#include <vector>

#include <wx/bitmap.h>

struct eChannelRef;

inline constexpr eRgb kGaugeBodyColour{30, 30, 30};

/// The body is dark in both colour schemes, and so is what the gauges write on it.
inline constexpr eRgb kGaugeTextColour{220, 220, 220};
inline constexpr eRgb kComparedColour{221, 221, 221};  ///< of all that shows the compared lap
inline constexpr int kGaugeCornerRadius = 2;
inline constexpr int kGaugePointSize = 12;

/// No gauge writes smaller: a text that does not fit its box at this size is shortened or left out. Like every
/// point size it grows with the text scale, as far as the picture has room for the gauges that the texts need.
inline constexpr int kSmallestGaugePointSize = 8;

/// It finds its channels by name at every draw, and so follows loads and changes of the aliases.
class eGauge {
public:
    virtual ~eGauge() = default;

    [[nodiscard]] const wxRect& box() const { return m_box; }
    void place(const wxRect& box);

    /// All that the gauge may paint, which for a round gauge is more than its box. A layout keeps the extents apart,
    /// and what a gauge would paint beyond its own, such as a dot sent past its disc by a value out of its range, is
    /// cut off there, so that no gauge covers another.
    [[nodiscard]] virtual wxRect extent() const { return m_box; }

    /// The smallest box in which its values and names are written whole at that point size; 0 for a side that does
    /// not matter.
    [[nodiscard]] virtual wxSize leastSize(int /*smallestPoints*/) { return {}; }

    /// A share of each of its point sizes, which a layout lowers, down to the sizes of a text scale of 1, where the
    /// picture has no room for gauges as large as the full sizes need.
    void setPointScale(double scale);
    [[nodiscard]] double pointScale() const { return m_pointScale; }
    /// The nominal size, as the gauge writes it now.
    [[nodiscard]] int points(int nominal) const;

    /// Forgets the picture of the part that does not move.
    void invalidate() { m_cache = wxBitmap(); }

    /// Shows the base tick, and while laps are compared the other beside it. Nothing is drawn into an empty box.
    void draw(wxDC& dc, const eCursorTicks& ticks);

    /// What `draw` paints first: the part that does not change with the ticks, on which nothing of another gauge lies.
    /// A layout paints it once into a picture of the window and copies that under `drawMoving` at each draw. The key
    /// changes whenever this part would look different; it is empty for a gauge that has no such part.
    [[nodiscard]] virtual wxString stillKey() { return {}; }
    void drawStill(wxDC& dc);

    /// What `draw` paints over the still part.
    void drawMoving(wxDC& dc, const eCursorTicks& ticks);

    /// Fills what the gauge covers with pure green, one pixel to the right and down.
    void drawShape(wxDC& dc) const;

protected:
    [[nodiscard]] static bool isComparing();
    [[nodiscard]] virtual bool isEmpty() const { return m_box.IsEmpty(); }

    /// The text colour is set, and the still part has been painted since its key last changed.
    virtual void paint(wxDC& dc, const eCursorTicks& ticks) = 0;
    virtual void paintStill(wxDC&) {}

    /// Pen and brush are set. `box` is the gauge's own, already moved.
    virtual void paintShape(wxDC& dc, const wxRect& box) const = 0;

    /// Copies the part that does not move to the box's corner. `paintBackground` paints it once, on black.
    void drawCached(wxDC& dc, wxSize size);
    virtual void paintBackground(wxDC&) {}

    /// `fitText` at the gauge's own sizes.
    [[nodiscard]] wxString fit(wxDC& dc, wxSize box, std::initializer_list<wxString> forms,
                               int pointSize = kGaugePointSize, bool mayShorten = true) const;

private:
    wxRect m_box{0, 0, 10, 10};
    wxBitmap m_cache;
    double m_pointScale = 1;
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

/// The texts of the values at both ends of the channel's range, and the text for no value: as wide as its values
/// usually are.
[[nodiscard]] std::vector<wxString> typicalValueTexts(eChannelRef& channel);

/// What a text covers in gauge writing of that size, in pixels.
[[nodiscard]] wxSize gaugeTextExtent(const wxString& text, int points);
/// The widest of them.
[[nodiscard]] int widestGaugeText(const std::vector<wxString>& texts, int points);

/// The height of a line of gauge text, in pixels.
[[nodiscard]] int gaugeLineHeight(int points = kSmallestGaugePointSize);

/// Sets a bold font of that size, or as much smaller as the text needs to fit the box but not below the smallest
/// size, and returns what to write: the first of the forms that fits, else the last shortened with "…" when
/// `mayShorten`, else nothing.
[[nodiscard]] wxString fitText(wxDC& dc, wxSize box, std::initializer_list<wxString> forms,
                               int pointSize = kGaugePointSize, bool mayShorten = true,
                               int smallest = kSmallestGaugePointSize);

void drawTextCentredOn(wxDC& dc, const wxString& text, wxPoint centre);
void drawTextBelow(wxDC& dc, const wxString& text, wxPoint topCentre);

/// A brush and a thin pen of one colour.
void setSolidColour(wxDC& dc, eRgb colour);
