// The tree of pane kinds and favourites.
#pragma once

#include "UI/Panes/PaneSettings.h"

#include <vector>

#include <wx/treectrl.h>

/// Holds the records and the images; its owner makes the visible items from them.
class eMainTreeView : public wxTreeCtrl {
public:
    static constexpr int kRoot = -1;

    struct Item {
        wxString caption;
        int icon = -1;       ///< in the image list
        int parent = kRoot;  ///< a record that comes before this one
        bool folder = false;
        bool bold = false;
        bool favourite = false;
        ePaneSpec spec;  ///< of a pane entry
    };

    explicit eMainTreeView(wxWindow* parent);

    /// Starts afresh, with the registered kinds and the favourites of the moment. Only the hidden root is in the tree.
    void fill();

    [[nodiscard]] const std::vector<Item>& items() const { return m_items; }

    /// Drops the record of a favourite; later ones move down by one. Its visible item is the owner's to delete.
    void removeEntry(int index) { m_items.erase(m_items.begin() + index); }

    /// 0 for a name that the image list lacks.
    [[nodiscard]] static int iconIndex(const wxString& iconName);

private:
    void buildImageList();
    int addFolder(const wxString& caption, const wxString& iconName);
    void addItem(int parent, const wxString& caption, const wxString& iconName, const ePaneSpec& spec, bool favourite);

    std::vector<Item> m_items;
};
