// Lists the offsets that the automatic synchronisation found. Selecting one moves the videos at once.
#pragma once

#include "Engine/Video/SyncCandidates.h"

#include <wx/frame.h>

class wxListCtrl;

/// Modeless; it destroys itself when closed.
class eVideoSynchSummary : public wxFrame {
public:
    eVideoSynchSummary(wxWindow* parent, std::vector<eSyncCandidate> candidates);

private:
    void fillList();
    void applyCandidate(long row);

    std::vector<eSyncCandidate> m_candidates;
    wxListCtrl* m_list;
};
