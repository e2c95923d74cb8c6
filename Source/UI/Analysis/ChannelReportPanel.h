// The pane "Channel Report": chosen channels with their values at the graph log's cursor, and their extremes over its
// selection.
#pragma once

#include "Engine/Analysis/ChannelReport.h"
#include "UI/Panes/ContainerPane.h"

class eChannelReportGrid;
class wxGridEvent;

class eChannelReportPanel : public eContainerPane {
public:
    explicit eChannelReportPanel(wxWindow* parent);

    void saveSettings(ePaneSettings& settings) const override;
    void loadSettings(const ePaneSettings& settings) override;

    [[nodiscard]] eChannelReportGrid& grid() const { return *m_grid; }

private:
    void rebuild(eChangeSet) override;
    void resolveChannels() override { m_report.resolveChannels(); }
    void onTick() override;

    void onCellLeftClick(wxGridEvent& event);
    void onCharHook(wxKeyEvent& event);
    void showContextMenu();
    void onMenuCommand(int id);
    void moveCursor(int delta, bool extend);
    void addChannels();
    void changeChannel();

    eChannelReport m_report;
    eChannelReportGrid* m_grid;
};
