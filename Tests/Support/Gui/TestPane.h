// A pane that only records what happens to it, and desktops made of such panes.
#pragma once

#include "UI/Panes/ContainerPane.h"

struct eGridNode;

/// Its one setting is "name". As "GraphLog" it wants every tick, as the real one does.
class eTestPane : public eContainerPane {
public:
    static constexpr int kTool = 5030;

    explicit eTestPane(wxWindow* parent);

    using eContainerPane::setClosable;
    using eContainerPane::setRebuildTriggers;

    void saveSettings(ePaneSettings& settings) const override;
    void loadSettings(const ePaneSettings& settings) override;
    [[nodiscard]] bool wantsEveryTick() const override { return typeName() == "GraphLog"; }

    wxString name;
    wxWindow* canvas;
    std::vector<eChangeSet> rebuilds;
    std::vector<int> keys;  ///< that reached the canvas
    int paints = 0;
    int ticks = 0;
    int cursorMoves = 0;
    int readerDrops = 0;
    int resolves = 0;
    int toolClicks = 0;
    std::function<void()> duringTick;

private:
    void rebuild(eChangeSet changes) override { rebuilds.push_back(changes); }
    void dropReaders() override { ++readerDrops; }
    void resolveChannels() override { ++resolves; }
    void onCursorMoved() override { ++cursorMoves; }
    void onTick() override;
};

/// Makes every kind of pane a test pane.
void registerTestPanes();

/// A new, active pane beside the active one, or the first of an empty desktop.
eTestPane& addTestPane(const wxString& name, wxDirection side = wxRIGHT, const wxString& type = "Histogram");

/// The names of the test panes in a tree, like "x(A y(B C))".
[[nodiscard]] std::string shapeOf(const eGridNode& node);
[[nodiscard]] std::string currentShape();

/// Empty for none.
[[nodiscard]] std::string activePaneName();
