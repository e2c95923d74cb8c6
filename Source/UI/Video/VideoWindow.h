// The pane "Video": the run's video at the log's cursor, a second player for the compared lap, the timeline and the
// manual synchronisation.
#pragma once

#include "UI/Panes/ContainerPane.h"
#include "UI/Video/VideoPaneLayout.h"

#include <memory>

class eOffsetControls;
class eOverlayVideoWindow;
class eVideoFollower;
class eVideoGraphTimeline;
class eVideoPanel;
class eVideoTimeline;
class wxBoxSizer;
class wxSizerFlags;

class eVideoWindow : public eContainerPane {
public:
    static constexpr int kOpenTool = wxID_OPEN;
    static constexpr int kClearTool = 5034;
    static constexpr int kSynchronizeTool = 5030;
    static constexpr int kPlaybackTool = 25319;
    static constexpr int kOverlayTool = 5109;
    static constexpr int kFirstOverlayItem = 5147;

    explicit eVideoWindow(wxWindow* parent);
    ~eVideoWindow() override;

    /// The windows that the two players draw into.
    [[nodiscard]] wxWindow& mainPanel() const;
    [[nodiscard]] wxWindow& comparisonPanel() const;

    [[nodiscard]] eVideoTimeline& timeline() const { return *m_timeline; }

    /// None outside manual synchronisation.
    [[nodiscard]] eVideoGraphTimeline* syncGraph() const { return m_syncGraph; }

    void saveSettings(ePaneSettings& settings) const override;
    void loadSettings(const ePaneSettings& settings) override;
    void applyColourScheme() override;
    bool Show(bool show = true) override;

private:
    void rebuild(eChangeSet) override;
    void onChange(eChange change) override;
    void onCursorMoved() override;
    void onTick() override;

    void buildToolbar();
    void buildContent();
    [[nodiscard]] static wxSizerFlags barFlags();
    void updatePlayers();
    void onOpenVideo();
    void onClearVideo();
    void onOverlayMenu();
    void onOverlayLayoutChosen(wxCommandEvent& event);
    void onKey(wxKeyEvent& event);

    // Manual synchronisation (VideoWindowSync.cpp)
    void bindOffsetControls();
    void onSynchronizeVideo();
    void beginManualSync();
    void endManualSync();
    /// Gives the pictures, the timeline and the synchronisation graph their heights for the pane's size.
    void arrange();
    [[nodiscard]] eVideoPaneSpace columnSpace() const;
    /// Below which the column scrolls.
    [[nodiscard]] int leastColumnHeight() const;
    bool handleSyncKey(wxKeyEvent& event);
    void showOffset();
    bool applyTypedOffset();
    void acceptOffset();

    wxBoxSizer* m_playerColumn = nullptr;
    wxBoxSizer* m_pictureRow = nullptr;  ///< the pictures, and the synchronisation graph where it stands beside them
    wxBoxSizer* m_pictures = nullptr;
    eVideoPanel* m_mainPanel = nullptr;
    eVideoPanel* m_comparisonPanel = nullptr;
    eOverlayVideoWindow* m_overlay = nullptr;
    eVideoTimeline* m_timeline = nullptr;
    eOffsetControls* m_offsetControls = nullptr;
    eVideoGraphTimeline* m_syncGraph = nullptr;
    bool m_comparedFits = true;   ///< the compared lap's picture has not given way to the synchronisation graph
    int m_leastColumnHeight = 0;  ///< as the column was last laid out for

    std::unique_ptr<eVideoFollower> m_main;
    std::unique_ptr<eVideoFollower> m_comparison;
};
