// The pane "Table Builder".
#pragma once

#include "Engine/Analysis/CursorTicks.h"
#include "Engine/Analysis/TableModel.h"
#include "UI/Panes/ContainerPane.h"

class eTableDrawer;

class eTableView : public eContainerPane {
public:
    static constexpr int kScatterPlotId = 25229;
    static constexpr int kCopyCellsId = 8273;

    explicit eTableView(wxWindow* parent);

    void saveSettings(ePaneSettings& settings) const override;
    void loadSettings(const ePaneSettings& settings) override;

    /// For a scatter plot of the same channels over the same ranges.
    [[nodiscard]] ePaneSettings scatterSettingsFromAxes() const;

    [[nodiscard]] eTableDrawer& drawer() const { return *m_drawer; }

private:
    void rebuild(eChangeSet changes) override;
    void resolveChannels() override;
    void onTick() override;

    void createToolbar();
    void showStatistic(eTableStatistic statistic);
    void onProperties();
    void onSwapAxes();
    void onGenerateScatterPlot();
    void showContextMenu();
    void placeMarkers(const eCursorTicks& ticks);

    eTableChannelSettings m_settings;
    eTableAxes m_axes;
    eTableStatistic m_statistic = eTableStatistic::Mean;
    eTableDrawer* m_drawer;
    eCursorTicks m_markedTicks;
};
