// The pane "Run Chart".
#pragma once

#include "Engine/Analysis/LapValues.h"
#include "UI/Analysis/ChartPane.h"

class eLapTimePlot : public eChartPane {
public:
    static constexpr int kFocusMenuId = 5109;
    static constexpr int kCompareId = 25165;
    static constexpr int kRelativeId = 25167;
    static constexpr int kWholeLapId = 5146;  ///< the sectors follow it

    explicit eLapTimePlot(wxWindow* parent);

    /// Anything but a sector of the reference track is the whole lap. The track's selected sector stays.
    void setFocusSector(int sector);

    void saveSettings(ePaneSettings& settings) const override;
    void loadSettings(const ePaneSettings& settings) override;

private:
    [[nodiscard]] eChart rebuildChart() override;
    void resolveChannels() override { m_settings.channel.resolve(); }
    void showProperties() override;
    void appendMenuItems(wxMenu& menu) override;

    void appendFocusItems(wxMenu& menu);
    void showFocusMenu();

    eRunChartSettings m_settings;
    eRunChartMode m_mode;
};

/// Points the run chart with the first window id of its kind at a sector, if there is one.
void focusFirstRunChart(int sector);
