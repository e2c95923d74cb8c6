// The rows that a smart grid lists, and which of them are current and in view.
#pragma once

#include "UI/Widgets/SmartGrid/SmartProperty.h"

struct eSmartRow {
    wxSGProperty* property = nullptr;
    int depth = 0;
    int parentRow = wxSGProperty::kNotListed;  ///< the value row that this one is an option of
};

class eSmartRows {
public:
    wxSGProperty root{"ROOT"};
    int topRow = 0;
    int currentRow = 0;

    [[nodiscard]] int count() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] const eSmartRow& operator[](int row) const { return m_rows[row]; }
    [[nodiscard]] wxSGProperty* currentProperty() const
    {
        return m_rows.empty() ? nullptr : m_rows[currentRow].property;
    }

    /// Lists the tree afresh.
    void rebuildRows();

    /// Commas separate alternatives; every word of one must occur in a row's label or in its ancestors'.
    void applyFilter(const wxString& text);

    /// A filter keeps an expansion of its own, so that the user's is back when it is cleared.
    [[nodiscard]] bool isOpen(const wxSGProperty& group) const
    {
        return m_filterActive ? group.expandedInFilter : group.expanded;
    }
    static void setOpen(wxSGProperty& group, bool open) { group.expanded = group.expandedInFilter = open; }
    void collapseAll();

    /// The nearest row above the current one that is less deep, or 0.
    [[nodiscard]] int shallowerRow() const;

private:
    void list(const wxSGProperty& parent, int depth, int parentRow);

    std::vector<eSmartRow> m_rows;
    bool m_filterActive = false;
};
