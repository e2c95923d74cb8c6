// The list of names, values and units in the variables inspector.
#pragma once

#include "Engine/Graph/LogGroupRows.h"

#include <wx/listctrl.h>

/// Paints only from what it has copied, so a registry that is being rebuilt does it no harm.
class eLogGroupList : public wxListCtrl {
public:
    enum eColumn { kNameColumn, kValueColumn, kUnitColumn };

    explicit eLogGroupList(wxWindow* parent);

    /// The selection stays where the row in its place has the same label.
    void setRows(const std::vector<eLogGroupRow>& rows);
    [[nodiscard]] const eLogGroupRow& row(int index) const { return m_lines.at(static_cast<std::size_t>(index)).row; }

    /// Repaints the rows whose value at the cursor has changed.
    void updateValues();

    /// The width that the user gave the names, in pixels. In a narrower list the names' column is no wider than
    /// the list, so that a name that does not fit ends in an ellipsis in sight rather than at the list's edge.
    void setNameWidth(int width);
    [[nodiscard]] int nameWidth() const { return m_nameWidth; }

private:
    struct eLine {
        eLogGroupRow row;
        wxString value;
        wxString unit;
        int image = -1;
        wxColour colour;
    };

    [[nodiscard]] wxString OnGetItemText(long item, long column) const override;
    [[nodiscard]] int OnGetItemImage(long item) const override { return m_lines[item].image; }
    [[nodiscard]] wxItemAttr* OnGetItemAttr(long item) const override;

    void fitNameColumn();

    std::vector<eLine> m_lines;
    int m_nameWidth = 0;
    mutable wxItemAttr m_attributes;  ///< of the line that was last asked for
};
