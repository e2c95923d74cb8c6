// The marks of the section-times table: bars in the cells of the best laps, and dots on the compared laps' headers.
#pragma once

#include <wx/grid.h>

class eCustomCellRenderer : public wxGridCellStringRenderer {
public:
    eCustomCellRenderer(bool markRollingBest, bool markBestLap)
        : m_markRollingBest(markRollingBest), m_markBestLap(markBestLap)
    {
    }

    void Draw(wxGrid& grid, wxGridCellAttr& attribute, wxDC& dc, const wxRect& rect, int row, int column,
              bool selected) override;
    [[nodiscard]] wxGridCellRenderer* Clone() const override;

private:
    bool m_markRollingBest;
    bool m_markBestLap;
};

/// A bold title with a dot, or in the excluded style an italic one without.
class eCustomColumnHeaderRenderer : public wxGridColumnHeaderRenderer {
public:
    eCustomColumnHeaderRenderer(const wxColour& dot, bool excludedStyle) : m_dot(dot), m_excludedStyle(excludedStyle) {}

    void DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const override;
    void DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& text, const wxRect& rect, int horizontalAlignment,
                   int verticalAlignment, int orientation) const override;

private:
    wxColour m_dot;
    bool m_excludedStyle;
};

struct eSectionTable;

/// Holds the cell attributes like any provider. The table must outlive its use.
class eCustomColumnHeadersProvider : public wxGridCellAttrProvider {
public:
    explicit eCustomColumnHeadersProvider(const eSectionTable& table);

    const wxGridColumnHeaderRenderer& GetColumnHeaderRenderer(int column) override;

private:
    const eSectionTable& m_table;
    eCustomColumnHeaderRenderer m_excludedLap;
    eCustomColumnHeaderRenderer m_baseLap;
    eCustomColumnHeaderRenderer m_comparedLap;
};
