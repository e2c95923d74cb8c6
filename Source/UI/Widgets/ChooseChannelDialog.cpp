#include "UI/Widgets/ChooseChannelDialog.h"

#include "Engine/Base/Options.h"
#include "Engine/Base/Trace.h"
#include "Engine/Maths/AliasManager.h"
#include "Engine/Store/ChannelLists.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Widgets/ChannelFilter.h"
#include "UI/Widgets/DialogButtons.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

constexpr int kColumnWidth = 350;
constexpr int kBorder = 5;

}  // namespace

/// Virtual, so that a keystroke costs only the search.
class eChooseChannelDialog::eList : public wxListCtrl {
public:
    eList(wxWindow* parent, bool multiple)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | (multiple ? 0 : wxLC_SINGLE_SEL))
    {
        AppendColumn("Channel name", wxLIST_FORMAT_LEFT, scaledX(kColumnWidth));
        Bind(wxEVT_KEY_DOWN, &eList::onKeyDown, this);
        Bind(wxEVT_LIST_ITEM_FOCUSED, &eList::onFocused, this);
    }

    // The toolkit's list still reports focus changes while it is destroyed, after this part of it.
    ~eList() override
    {
        Unbind(wxEVT_KEY_DOWN, &eList::onKeyDown, this);
        Unbind(wxEVT_LIST_ITEM_FOCUSED, &eList::onFocused, this);
    }
    eList(const eList&) = delete;
    eList& operator=(const eList&) = delete;

    void setRows(eChoiceItemList rows)
    {
        DeleteAllItems();
        m_rows = std::move(rows);
        SetItemCount(std::ssize(m_rows));
        m_shiftStart = kStale;
        Refresh();
    }

    [[nodiscard]] eChannelId idAt(long row) const { return static_cast<eChannelId>(m_rows.at(row).value); }

private:
    static constexpr long kOwnStart = -1;  ///< the toolkit's own start is sound again
    static constexpr long kStale = -2;     ///< the rows changed; the focused row starts the next shift selection

    [[nodiscard]] wxString OnGetItemText(long row, long /*column*/) const override { return m_rows.at(row).label; }

    /// A click or a key of the user's own starts the next shift selection where it leaves the focus.
    void onFocused(wxListEvent& event)
    {
        if (!m_moving && m_shiftStart >= 0)
            m_shiftStart = kStale;
        event.Skip();
    }

    // The toolkit's list keeps the row where a shift selection starts across a change of its rows, and fails once
    // that row lies past the end. Until a key without Shift starts afresh, the list makes such selections itself.
    void onKeyDown(wxKeyEvent& event)
    {
        const long last = GetItemCount() - 1;
        if (last < 0 || HasFlag(wxLC_SINGLE_SEL)) {
            event.Skip();
            return;
        }
        const long focused = std::clamp(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 0L, last);
        const long page = std::max(GetCountPerPage() - 1, 1);
        const std::optional<long> target = [&]() -> std::optional<long> {
            switch (event.GetKeyCode()) {
            case WXK_UP: return focused - 1;
            case WXK_DOWN: return focused + 1;
            case WXK_PAGEUP: return focused - page;
            case WXK_PAGEDOWN: return focused + page;
            case WXK_HOME: return 0;
            case WXK_END: return last;
            default: return std::nullopt;
            }
        }();
        if (target && !event.ShiftDown())
            m_shiftStart = kOwnStart;
        if (!target || !event.ShiftDown() || m_shiftStart == kOwnStart) {
            event.Skip();
            return;
        }
        if (m_shiftStart == kStale)
            m_shiftStart = focused;
        const long end = std::clamp(*target, 0L, last);
        const bool wasMoving = std::exchange(m_moving, true);
        listClearSelection(this);
        for (long row = std::min(m_shiftStart, end); row <= std::max(m_shiftStart, end); ++row)
            SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        SetItemState(end, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        EnsureVisible(end);
        m_moving = wasMoving;
    }

    eChoiceItemList m_rows;
    long m_shiftStart = kOwnStart;
    bool m_moving = false;  ///< while the list moves the focus itself
};

eChooseChannelDialog::eChooseChannelDialog(wxWindow* parent, int firstSlot, int lastSlot, bool allowConstants,
                                           bool multiple, bool includeAliases, const wxSize& size)
    : wxDialog(parent, wxID_ANY, {}, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_firstSlot(firstSlot), m_lastSlot(lastSlot), m_allowConstants(allowConstants), m_multiple(multiple),
      m_includeAliases(includeAliases)
{
    createControls();
    setScaledDialogSize(this, size);
    m_filterText->SetFocus();
    collectItems();

    Bind(wxEVT_LIST_ITEM_SELECTED, &eChooseChannelDialog::onItemSelected, this);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &eChooseChannelDialog::onItemActivated, this);
    Bind(wxEVT_CHECKBOX, &eChooseChannelDialog::onHideNoData, this, kHideNoDataId);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { updateList({}); });
    m_filterText->Bind(wxEVT_CHAR, &eChooseChannelDialog::onFilterKey, this);
}

void eChooseChannelDialog::createControls()
{
    m_list = new eList(this, m_multiple);
    auto* hideNoData = new wxCheckBox(this, kHideNoDataId, "Hide the channels with no data");
    hideNoData->SetValue(theOptions.hideChannelsNoData);
    m_filterText = new wxTextCtrl(this, wxID_ANY);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(m_filterText, 4, wxEXPAND | wxALL, kBorder);
    bottom->Add(createOkCancelButtons(this), 0, wxEXPAND | wxTOP | wxBOTTOM, kBorder);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, kBorder);
    sizer->Add(hideNoData, 0, wxALL, kBorder);
    sizer->Add(bottom, 0, wxEXPAND);
    SetSizer(sizer);
}

void eChooseChannelDialog::collectItems()
{
    m_items.clear();
    listChannels(m_items, m_firstSlot, m_lastSlot, theOptions.hideChannelsNoData);
    if (m_includeAliases)
        theAliasManager.appendToChannelList(m_items);

    m_lowerLabels.clear();
    for (const eChoiceItem& item : m_items)
        m_lowerLabels.push_back(item.label.Lower());
}

void eChooseChannelDialog::updateList(const wxString& preselect)
{
    const wxString wanted = preselect.Lower();
    const wxString search = trimmed(m_filterText->GetValue());
    const eChannelFilter filter = parseChannelFilter(search);

    eChoiceItemList rows;
    int startRow = -1;
    int exactRow = -1;
    if (const eChannelId constant = m_allowConstants ? parseConstantId(search) : kNoChannel; constant != kNoChannel)
        startRow = rows.add({search, static_cast<int>(constant)});
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const wxString& name = m_lowerLabels[i];
        if (!channelFilterMatches(filter, name))
            continue;
        const int row = rows.add(m_items[i]);
        if (startRow < 0 && channelFilterStartsWith(filter, name))
            startRow = row;
        if (exactRow < 0 && (channelFilterContains(filter, name) || name == wanted))
            exactRow = row;
    }

    const int count = static_cast<int>(rows.size());
    m_list->setRows(std::move(rows));
    m_selectedId = kNoChannel;
    selectRow(exactRow >= 0 ? exactRow : std::max(startRow, 0));
    FindWindow(wxID_OK)->Enable(count > 0);
    SetTitle(formatText("Select %s [%i of %i]", m_multiple ? "channels" : "channel", count,
                        static_cast<int>(m_items.size())));
}

std::vector<eChannelId> eChooseChannelDialog::selectedIds() const
{
    std::vector<eChannelId> ids;
    for (long row = firstSelectedRow(); row >= 0;
         row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        ids.push_back(m_list->idAt(row));
    return ids;
}

int eChooseChannelDialog::firstSelectedRow() const
{
    return listFirstSelected(m_list);
}

void eChooseChannelDialog::selectRow(int index)
{
    listSelectOnly(m_list, index, true);
    if (index >= 0 && index < m_list->GetItemCount())
        m_selectedId = m_list->idAt(index);
}

int eChooseChannelDialog::rowsPerPage() const
{
    wxRect row;
    m_list->GetItemRect(0, row);
    return m_list->GetClientSize().y / std::max(row.height, 1);
}

void eChooseChannelDialog::onItemSelected(wxListEvent& event)
{
    m_selectedId = m_list->idAt(event.GetIndex());
}

void eChooseChannelDialog::onItemActivated(wxListEvent& event)
{
    onItemSelected(event);
    EndDialog(wxID_OK);
}

void eChooseChannelDialog::onHideNoData(wxCommandEvent& event)
{
    theOptions.setHideChannelsNoData(!theOptions.hideChannelsNoData);
    collectItems();
    updateList(m_filterText->GetValue());
    event.Skip();
}

void eChooseChannelDialog::onFilterKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool up = key == WXK_UP || key == WXK_PAGEUP;
    const bool down = key == WXK_DOWN || key == WXK_PAGEDOWN;
    const int last = m_list->GetItemCount() - 1;
    if (last < 0 || (!up && !down)) {
        event.Skip();
        return;
    }
    const int selected = firstSelectedRow();
    if (up ? selected <= 0 : selected >= last)
        return;
    const int distance = key == WXK_UP || key == WXK_DOWN ? 1 : rowsPerPage() - 1;
    selectRow(std::clamp(up ? selected - distance : selected + distance, 0, last));
}
