#include "UI/Video/VideoSynchSummary.h"

#include "Engine/Video/AutoSync.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace {

const wxSize kSize(500, 335);
constexpr int kListBorder = 5;
constexpr int kButtonBorder = 10;

/// What the borders and a scroll bar take of the window's width.
constexpr int kWidthBesideColumns = 30;

}  // namespace

eVideoSynchSummary::eVideoSynchSummary(wxWindow* parent, std::vector<eSyncCandidate> candidates)
    : wxFrame(parent, wxID_ANY, "Synchronization Summary", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxSTAY_ON_TOP | wxTAB_TRAVERSAL),
      m_candidates(std::move(candidates)), m_list(new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                                 wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_NONE))
{
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK));
    buttons->Realize();
    SetSizer(new wxBoxSizer(wxVERTICAL));
    GetSizer()->Add(m_list, wxSizerFlags(1).Expand().Border(wxALL, kListBorder));
    GetSizer()->Add(buttons, wxSizerFlags().Expand().Border(wxALL, kButtonBorder));
    SetClientSize(scaledSize(kSize));
    Centre();
    applyDialogTheme(this, true);
    fillList();

    Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
        applyCandidate(event.GetIndex());
        event.Skip();
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            applyCandidate(listFirstSelected(m_list));
            Close();
        },
        wxID_OK);
}

void eVideoSynchSummary::fillList()
{
    const int quarter = (scaledX(kSize.x) - kWidthBesideColumns) / 4;
    m_list->AppendColumn("Offset", wxLIST_FORMAT_LEFT, quarter);
    m_list->AppendColumn("Correlation", wxLIST_FORMAT_LEFT, quarter);
    m_list->AppendColumn("Quality", wxLIST_FORMAT_LEFT, 2 * quarter);
    for (const eSyncCandidate& candidate : m_candidates) {
        const long row = m_list->InsertItem(m_list->GetItemCount(), offsetText(candidate));
        m_list->SetItem(row, 1, correlationText(candidate));
        m_list->SetItem(row, 2, qualityText(candidate));
    }
    listSelectOnly(m_list, 0, false);
}

void eVideoSynchSummary::applyCandidate(long row)
{
    if (row >= 0 && row < std::ssize(m_candidates))
        applySyncCandidate(m_candidates[static_cast<std::size_t>(row)]);
}
