// The pane "Histogram".
#pragma once

#include "Engine/Analysis/HistogramSettings.h"
#include "UI/Analysis/ChartPane.h"

class eHistogramWindow : public eChartPane {
public:
    static constexpr int kJoinLogsId = 25165;
    static constexpr int kOverlayId = 25166;

    explicit eHistogramWindow(wxWindow* parent);

    void saveSettings(ePaneSettings& settings) const override;
    void loadSettings(const ePaneSettings& settings) override;

private:
    [[nodiscard]] eChart rebuildChart() override;
    void resolveChannels() override;
    void showProperties() override;
    void appendMenuItems(wxMenu& menu) override;

    eHistogramSettings m_settings;

    // Not saved.
    bool m_joinLogs = false;
    bool m_overlay = false;
};
