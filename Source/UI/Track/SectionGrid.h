// Shows a section-times table, read-only.
#pragma once

#include "Engine/Analysis/SectionTable.h"

#include <wx/grid.h>

class eSectionGrid : public wxGrid {
public:
    explicit eSectionGrid(wxWindow* parent);

    /// Replaces everything but the scroll position, in the colours of the current scheme.
    void showTable(eSectionTable table);

    [[nodiscard]] const eSectionTable& table() const { return m_contents; }

private:
    void applyColours();
    void fillColumn(int index, const eSectionColumn& column);
    void fitSizes();
    /// In a narrow pane the row headings give up room to the values, shortened with "..." where they are cut, but
    /// never so far that two of them read the same while the pane has room for that.
    void fitRowLabels();

    eSectionTable m_contents;
    int m_rowLabelWidth = 0;   ///< what the headings need whole
    int m_rowLabelMargin = 0;  ///< beside a heading's text
};
