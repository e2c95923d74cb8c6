// The pane "GPS/Track map": the driven line or the reference track from above, and the commands for that track.
#pragma once

#include "UI/Panes/ContainerPane.h"

class eMapCanvas;

enum class eMapRole {
    Pane,
    LapEditor,  ///< no caption; Ctrl+Z reverts the start line
    Preview,    ///< the picture alone, for a dialog that edits the track
};

/// It has no settings.
class eTrackWindow : public eContainerPane {
public:
    static constexpr int kWizardId = 25128;
    static constexpr int kEditTrackId = 25129;
    static constexpr int kOpenTrackId = 25130;
    static constexpr int kSaveTrackId = 25131;
    static constexpr int kClearTrackId = wxID_CLEAR;
    static constexpr int kHideTrackId = 25132;
    static constexpr int kCentreOnTrackId = 25137;
    static constexpr int kLapEditorId = wxID_PROPERTIES;

    explicit eTrackWindow(wxWindow* parent, eMapRole role = eMapRole::Pane);

    [[nodiscard]] eMapCanvas& canvas() const { return *m_canvas; }

private:
    void rebuild(eChangeSet changes) override;
    void onTick() override;

    void buildToolbar();

    /// For a command that replaces or changes the reference track.
    void addTrackTool(int id, const wxString& label, const wxString& iconName, std::function<void()> command);
    void updateTrackTools();
    void showContextMenu();
    void onCharHook(wxKeyEvent& event);

    eMapRole m_role;
    eMapCanvas* m_canvas = nullptr;
};
