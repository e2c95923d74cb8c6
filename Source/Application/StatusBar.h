// The line at the foot of the main frame: a row of fields, with the blinking alarm labels over them.
#pragma once

#include "Engine/Store/AlarmList.h"

#include <array>
#include <cstdint>
#include <vector>

#include <wx/bitmap.h>
#include <wx/panel.h>

enum class eFieldAlignment {
    Joined,   ///< the value follows the label, and both are cut to the field
    Right,    ///< the value ends at the right edge
    Centred,  ///< the value stands in the middle of what the label leaves
};

/// Coloured glyphs after a field's text, in groups of four.
struct eStatusIndicators {
    static constexpr std::size_t kMaxGlyphs = 16;

    wxString glyphs;
    std::array<std::uint8_t, kMaxGlyphs> colourIndexes{};
    std::array<wxColour, 5> colours;
};

struct eStatusField {
    int width = 0;
    wxString label;
    wxString value;
    wxString hint;  ///< shown in a box while the mouse is on the field
    wxColour textColour;
    wxColour background;
    eFieldAlignment alignment = eFieldAlignment::Joined;
    bool visible = true;
    wxBitmap bitmap;  ///< at the right end
    eStatusIndicators indicators;
};

/// The setters ignore an index that is not a field's.
class eStatusBar : public wxPanel {
public:
    explicit eStatusBar(wxWindow* parent);

    /// The width is given for 96 dpi.
    void addField(eStatusField field);
    [[nodiscard]] const std::vector<eStatusField>& fields() const { return m_fields; }

    void setFieldValue(std::size_t index, const wxString& text);
    void setFieldValueAndTextColour(std::size_t index, const wxString& text, const wxColour& colour);
    void setFieldValueAndColours(std::size_t index, const wxString& text, const wxColour& textColour,
                                 const wxColour& background);
    void setFieldLabel(std::size_t index, const wxString& text);
    void setFieldHint(std::size_t index, const wxString& text);
    void setFieldBitmap(std::size_t index, const wxBitmap& bitmap);
    void setFieldIndicators(std::size_t index, const eStatusIndicators& indicators);

    /// Repaints only if they differ from those on view.
    void showAlarmLabels(const eAlarmLabels& labels);

    /// Enough for the alarm labels, which are the tallest text.
    [[nodiscard]] int height() const { return m_height; }

    [[nodiscard]] bool AcceptsFocus() const override { return false; }

private:
    template <typename Change>
    void changeField(std::size_t index, Change change);

    /// Empty for a hidden field.
    [[nodiscard]] wxRect fieldRect(std::size_t index) const;

    void onPaint(wxPaintEvent&);
    void drawAlarmLabels(wxDC& dc) const;
    void drawHint(wxDC& dc) const;
    void onMouse(wxMouseEvent& event);
    void onMouseLeave(wxMouseEvent& event);

    wxFont m_font;
    wxFont m_alarmFont;
    int m_height = 0;
    std::vector<eStatusField> m_fields;
    eAlarmLabels m_alarms;
    const eStatusField* m_hovered = nullptr;
    int m_hintX = 0;  ///< where the mouse entered the hovered field
};
