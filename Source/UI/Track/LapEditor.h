// The dialog that corrects where laps start: by hand in a graph log, or by a start line on the map.
#pragma once

#include "Engine/Base/Broadcast.h"
#include "UI/Track/LapModelDialog.h"

class eGraphLogWindow;
class eTrackWindow;

enum class eLapSplittingMethod { GraphLog, Gps };

class eLapEditor : public eLapModelDialog {
public:
    enum : int {
        kInsertStartId = wxID_HIGHEST + 1,
        kMoveStartId,
        kDeleteStartId,
        kMoveEndId,
        kDeleteEndId,
        kStartPointId,
        kRevertId,
    };

    eLapEditor(wxWindow* parent, eLapSplittingMethod method);

private:
    void accept() override;

    void buildGraphLog();
    void buildMap();
    void listLaps();
    void insertStartAtCursor();
    [[nodiscard]] int selectedLap() const;
    [[nodiscard]] int cursorTick() const;

    wxListView* m_laps;
    eGraphLogWindow* m_graphLog = nullptr;  ///< there is either this or the map
    eTrackWindow* m_map = nullptr;
    eSubscription m_subscription;
};
