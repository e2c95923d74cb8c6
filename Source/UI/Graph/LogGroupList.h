// The list of names, values and units in the variables inspector.
#pragma once

#include "Engine/Graph/LogGroupRows.h"

#include <optional>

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

    /// The width in pixels that the user gave the names' column, which it keeps; none while the column fits its
    /// names. A fitted column is as wide as its widest name where that leaves room for the values, and otherwise
    /// narrower, down to the width at which no two names cut at their ends read the same. It is no wider than the
    /// list where names shortened in their middles or at their starts still differ there. The scroll bar reaches
    /// the rest.
    void setUserNameWidth(std::optional<int> width);
    [[nodiscard]] std::optional<int> userNameWidth() const { return m_userNameWidth; }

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

    void measureNames(int imageWidth);
    void fitNameColumn();
    [[nodiscard]] std::optional<std::vector<wxString>> shortenedNames(int width);

    std::vector<eLine> m_lines;
    std::optional<int> m_userNameWidth;
    int m_widestName = 0;                ///< the column's width for the widest name whole
    int m_distinctName = 0;              ///< the least width at which every name, cut or not, differs from the others
    int m_nameMargins = 0;               ///< within the column, beside a name's text
    std::vector<wxString> m_shownNames;  ///< by line; none where they are the names themselves
    std::pair<int, int> m_namesFitFor;   ///< the column's width and the list's that they were shortened for
    mutable wxItemAttr m_attributes;     ///< of the line that was last asked for
};
