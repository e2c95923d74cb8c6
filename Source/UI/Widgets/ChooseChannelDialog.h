// The dialog behind `chooseChannel` and `chooseChannels`: a list of channels that narrows as the user types.
#pragma once

#include "Engine/Base/ChoiceItemList.h"
#include "Engine/Channels/ChannelId.h"

#include <wx/dialog.h>

class wxListEvent;
class wxTextCtrl;

class eChooseChannelDialog : public wxDialog {
public:
    static constexpr int kHideNoDataId = 25354;

    /// The size is for 96 dpi. No rows are shown until `updateList`.
    eChooseChannelDialog(wxWindow* parent, int firstSlot, int lastSlot, bool allowConstants, bool multiple,
                         bool includeAliases, const wxSize& size);

    /// Shows the entries that the search text lets through and highlights the best match, or the one labelled
    /// `preselect`.
    void updateList(const wxString& preselect);

    /// Of the row last selected; `kNoChannel` while the list is empty.
    [[nodiscard]] eChannelId selectedId() const { return m_selectedId; }
    [[nodiscard]] std::vector<eChannelId> selectedIds() const;
    [[nodiscard]] int firstSelectedRow() const;

    /// Selects that row alone and scrolls it into view.
    void selectRow(int index);

private:
    class eList;

    void createControls();
    void collectItems();
    [[nodiscard]] int rowsPerPage() const;
    void onItemSelected(wxListEvent& event);
    void onItemActivated(wxListEvent& event);
    void onHideNoData(wxCommandEvent& event);
    void onFilterKey(wxKeyEvent& event);

    int m_firstSlot;
    int m_lastSlot;
    bool m_allowConstants;
    bool m_multiple;
    bool m_includeAliases;

    eList* m_list = nullptr;
    wxTextCtrl* m_filterText = nullptr;
    eChoiceItemList m_items;
    std::vector<wxString> m_lowerLabels;  ///< of the items
    eChannelId m_selectedId = kNoChannel;
};
