// The dialog that changes the reference track's segments and sectors.
#pragma once

#include "UI/Track/LapModelDialog.h"

class wxCheckBox;
class wxChoice;

/// What is selected in its lists is marked on its map, and in the other views.
class eTrackEditorDlg : public eLapModelDialog {
public:
    enum : int { kSplitId = wxID_HIGHEST + 1, kJoinId };

    /// There must be a reference track.
    explicit eTrackEditorDlg(wxWindow* parent);

private:
    void accept() override;

    void addSegmentControls();
    void listTrack();
    void showSelection();

    /// `change` works on a copy of the shape and the selected segment, and says whether it did anything.
    void edit(const std::function<bool(eTrackShape& shape, int segment)>& change);
    [[nodiscard]] int selectedSegment() const;

    wxListView* m_segments = nullptr;
    wxListView* m_sectors = nullptr;
    wxChoice* m_type = nullptr;
    wxCheckBox* m_endsSector = nullptr;
};
