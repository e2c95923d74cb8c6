#include "UI/Panes/ChoosePaneType.h"

#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/MainTreeView.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

namespace {

constexpr int kWidth = 400;
constexpr int kLeastHeight = 600;
constexpr int kMarginInParent = 150;
constexpr int kBorder = 5;
constexpr int kDefaultRowHeight = 16;
constexpr int kDeleteFavouriteId = 5038;

bool containsAll(const wxString& text, const eArray<wxString>& words)
{
    return std::ranges::all_of(words, [&](const wxString& word) { return text.find(word) != wxString::npos; });
}

/// In display order, collapsed ones included.
void collectItems(const wxTreeCtrl& tree, const wxTreeItemId& parent, std::vector<wxTreeItemId>& items)
{
    wxTreeItemIdValue cookie = nullptr;
    for (wxTreeItemId item = tree.GetFirstChild(parent, cookie); item.IsOk(); item = tree.GetNextSibling(item)) {
        items.push_back(item);
        collectItems(tree, item, items);
    }
}

/// 0 for a key that does not move the selection.
int stepOfKey(int key, int pageSize)
{
    switch (key) {
    case WXK_UP: return -1;
    case WXK_DOWN: return 1;
    case WXK_PAGEUP: return -pageSize;
    case WXK_PAGEDOWN: return pageSize;
    default: return 0;
    }
}

}  // namespace

eChoosePaneType::eChoosePaneType(wxWindow* parent, const wxSize& size)
    : wxDialog(parent, wxID_ANY, "Select panel:", wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_search(new wxTextCtrl(this, wxID_ANY))
{
    auto* ok = new wxButton(this, wxID_OK);
    ok->SetDefault();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_search, 4, wxEXPAND | wxALL, kBorder);
    for (wxButton* button : {ok, new wxButton(this, wxID_CANCEL)})
        row->Add(button, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, kBorder);

    m_tree = new eMainTreeView(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxEXPAND);
    column->Add(m_tree, 1, wxEXPAND | wxALL, kBorder);
    SetSizer(column);
    setWindowColours(m_tree, kWindowBackground());
    SetBackgroundColour(kControlBackground());

    m_search->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { fillTree(); });
    m_search->Bind(wxEVT_KEY_DOWN, &eChoosePaneType::onSearchKey, this);
    m_tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) { choose(event.GetItem()); });
    m_tree->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &eChoosePaneType::onItemRightClick, this);
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { choose(m_tree->GetSelection()); });

    m_tree->fill();
    fillTree();
    setSizeAndCentre(this, size);
    m_search->SetFocus();
}

void eChoosePaneType::fillTree()
{
    const wxWindowUpdateLocker freeze(m_tree);
    const eArray<wxString> words = splitString(m_search->GetValue().Lower(), ' ');
    const std::vector<eMainTreeView::Item>& records = m_tree->items();
    m_tree->UnselectAll();
    m_tree->DeleteChildren(m_tree->GetRootItem());
    m_items.assign(records.size(), {});

    // A folder that is shown only for the sake of one entry does not bring its others with it.
    std::vector<bool> listed(records.size());
    wxTreeItemId firstBeginning;
    wxTreeItemId firstMatch;
    for (int index = 0; index < std::ssize(records); ++index) {
        const wxString caption = records[index].caption.Lower();
        const int parent = records[index].parent;
        const bool matches = containsAll(caption, words);
        listed[index] = matches || (parent != eMainTreeView::kRoot && listed[parent]);
        if (!listed[index])
            continue;
        const wxTreeItemId& item = showRecord(index);
        if (!firstBeginning.IsOk() && !words.empty() && caption.StartsWith(words.front()))
            firstBeginning = item;
        if (!firstMatch.IsOk() && matches)
            firstMatch = item;
    }

    m_tree->ExpandAll();
    select(firstBeginning.IsOk() ? firstBeginning : firstMatch);
    const auto shown = std::ranges::count_if(m_items, &wxTreeItemId::IsOk);
    SetTitle(formatText("Select panel [showing %i of %i]", static_cast<int>(shown), static_cast<int>(records.size())));
}

const wxTreeItemId& eChoosePaneType::showRecord(int index)
{
    wxTreeItemId& item = m_items[index];
    if (item.IsOk())
        return item;
    const eMainTreeView::Item& record = m_tree->items()[index];
    const wxTreeItemId parent =
        record.parent == eMainTreeView::kRoot ? m_tree->GetRootItem() : showRecord(record.parent);
    item = m_tree->AppendItem(parent, record.caption, record.icon);
    m_tree->SetItemBold(item, record.bold);
    m_tree->SetItemTextColour(item, kTextColour());
    return item;
}

int eChoosePaneType::recordOf(const wxTreeItemId& item) const
{
    const auto place = std::find(m_items.begin(), m_items.end(), item);
    return item.IsOk() && place != m_items.end() ? static_cast<int>(place - m_items.begin()) : wxNOT_FOUND;
}

void eChoosePaneType::select(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return;
    m_tree->SelectItem(item);
    m_tree->SetFocusedItem(item);
}

void eChoosePaneType::choose(const wxTreeItemId& item)
{
    const int index = recordOf(item);
    if (index == wxNOT_FOUND)
        return;
    const eMainTreeView::Item& record = m_tree->items()[index];
    if (record.folder) {
        m_tree->Toggle(item);
        return;
    }
    m_chosen = record.spec;
    EndDialog(wxID_OK);
}

void eChoosePaneType::deleteFavourite(int index)
{
    theChildrenManager.removeFavourite(m_tree->items()[index].spec);
    m_tree->Delete(m_items[index]);
    m_items.erase(m_items.begin() + index);
    m_tree->removeEntry(index);
}

void eChoosePaneType::onSearchKey(wxKeyEvent& event)
{
    const wxTreeItemId selection = m_tree->GetSelection();
    if (recordOf(selection) == wxNOT_FOUND) {
        event.Skip();
        return;
    }
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        choose(selection);  // the default button would do so only after its animation, and swallow keys meanwhile
        return;
    }

    wxRect row;
    const int rowHeight = m_tree->GetBoundingRect(selection, row) && row.height > 0 ? row.height : kDefaultRowHeight;
    const int step = stepOfKey(event.GetKeyCode(), m_tree->GetSize().y / rowHeight);
    if (step == 0) {
        event.Skip();
        return;
    }

    std::vector<wxTreeItemId> items;
    collectItems(*m_tree, m_tree->GetRootItem(), items);
    const auto position = std::find(items.begin(), items.end(), selection) - items.begin();
    select(items[std::clamp<std::ptrdiff_t>(position + step, 0, std::ssize(items) - 1)]);
}

void eChoosePaneType::onItemRightClick(wxTreeEvent& event)
{
    const int index = recordOf(event.GetItem());
    if (index == wxNOT_FOUND)
        return;
    select(event.GetItem());
    if (!m_tree->items()[index].favourite)
        return;

    // The tree goes on using the item after this handler has returned.
    wxMenu menu;
    menu.Append(kDeleteFavouriteId, "Delete favourite panel");
    if (popupMenuChoice(*this, menu) == kDeleteFavouriteId)
        CallAfter([this, index] { deleteFavourite(index); });
}

ePaneSpec choosePaneType(wxWindow* parent)
{
    const int parentHeight = parent ? parent->GetSize().y : 0;
    eChoosePaneType dialog(parent, {scaledX(kWidth), std::max(parentHeight - kMarginInParent, kLeastHeight)});
    return dialog.ShowModal() == wxID_OK ? dialog.chosen() : ePaneSpec();
}
