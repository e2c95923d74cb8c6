#include "UI/Analysis/HistogramWindow.h"

#include "Engine/Analysis/Histogram.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "UI/Analysis/HistogramChart.h"
#include "UI/Analysis/HistogramConfigDialog.h"

#include <wx/toolbar.h>

namespace {

constexpr int kSavedDecimals = 2;

bool hasSeveralLogs()
{
    return theLogStore.fileCount() > 1;
}

bool anyChannelHasData()
{
    for (eChannelId slot = 0; slot < kChannelSlotCount; ++slot) {
        if (eChannelReader(slot).hasData())
            return true;
    }
    return false;
}

}  // namespace

eHistogramWindow::eHistogramWindow(wxWindow* parent) : eChartPane(parent, "Histogram", "histogram")
{
    addToggle(kJoinLogsId, "Join logs", "joinLogs", m_joinLogs);
    addToggle(kOverlayId, "Tiled/Overlay", "overlay", m_overlay);

    // An empty pane offers its menu to any click.
    canvas().Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        if (chart().plots.empty())
            showContextMenu();
        else
            event.Skip();
    });
}

void eHistogramWindow::saveSettings(ePaneSettings& settings) const
{
    settings.setChannel("channelX", m_settings.channelX);
    settings.setChannel("channelZ", m_settings.channelZ);
    settings.setBool("enableZMin", m_settings.enableZMin);
    settings.setBool("enableZMax", m_settings.enableZMax);
    settings.setTypedDouble("valueZMin", m_settings.valueZMin, kSavedDecimals);
    settings.setTypedDouble("valueZMax", m_settings.valueZMax, kSavedDecimals);
    settings.setBool("excludeOutliers", m_settings.excludeOutliers);
    settings.setBool("autoscaleBins", m_settings.autoscaleBins);
    settings.setBool("widthSelect", m_settings.widthSelect);
    settings.setTypedFloat("binWidth", static_cast<float>(m_settings.binWidth), kSavedDecimals);
    settings.setInt("binCount", m_settings.binCount);
    settings.setBool("autoscaleXAxis", m_settings.autoscaleXAxis);
    settings.setTypedDouble("valueXMin", m_settings.valueXMin, kSavedDecimals);
    settings.setTypedDouble("valueXMax", m_settings.valueXMax, kSavedDecimals);
    settings.setInt("normalizeDropdown", m_settings.normalizeDropdown);
    settings.setBool("normalize", m_settings.normalize);
    settings.setBool("centeredBins", m_settings.centeredBins);
}

void eHistogramWindow::loadSettings(const ePaneSettings& settings)
{
    const eHistogramSettings initial;
    m_settings = {
        .channelX = settings.getChannel("channelX"),
        .channelZ = settings.getChannel("channelZ"),
        .enableZMin = settings.getBool("enableZMin", initial.enableZMin),
        .valueZMin = settings.getDouble("valueZMin", initial.valueZMin),
        .enableZMax = settings.getBool("enableZMax", initial.enableZMax),
        .valueZMax = settings.getDouble("valueZMax", initial.valueZMax),
        .autoscaleXAxis = settings.getBool("autoscaleXAxis", initial.autoscaleXAxis),
        .autoscaleBins = settings.getBool("autoscaleBins", initial.autoscaleBins),
        .valueXMin = settings.getDouble("valueXMin", initial.valueXMin),
        .valueXMax = settings.getDouble("valueXMax", initial.valueXMax),
        .normalizeDropdown =
            settings.getInt("normalizeDropdown", initial.normalizeDropdown, eHistogramSettings::kHeightInSeconds,
                            eHistogramSettings::kHeightInPercent),
        .normalize = settings.getBool("normalize", initial.normalize),
        .centeredBins = settings.getBool("centeredBins", initial.centeredBins),
        .excludeOutliers = settings.getBool("excludeOutliers", initial.excludeOutliers),
        .widthSelect = settings.getBool("widthSelect", initial.widthSelect),
        .binWidth = settings.getFloat("binWidth", 0),
        .binCount = settings.getInt("binCount", initial.binCount),
    };
    requestRebuild();
}

void eHistogramWindow::resolveChannels()
{
    m_settings.channelX.resolve();
    m_settings.channelZ.resolve();
}

eChart eHistogramWindow::rebuildChart()
{
    m_overlay = m_overlay && !m_joinLogs && hasSeveralLogs();
    for (const auto& [id, checked] : {std::pair(kJoinLogsId, m_joinLogs), std::pair(kOverlayId, m_overlay)}) {
        toolBar().ToggleTool(id, checked);
        toolBar().EnableTool(id, hasSeveralLogs());
    }
    if (!channelHasData(m_settings.channelX))
        return {};

    const eHistogram histogram = computeHistogram(m_settings, m_joinLogs);
    if (!histogram.bits.empty())
        m_settings.centeredBins = true;
    return buildHistogramChart(histogram, m_settings, m_overlay);
}

void eHistogramWindow::appendMenuItems(wxMenu& menu)
{
    appendToggle(menu, kOverlayId, "Overlay", m_overlay, hasSeveralLogs());
    appendToggle(menu, kJoinLogsId, "Join logs", m_joinLogs, hasSeveralLogs());
}

void eHistogramWindow::showProperties()
{
    if (!anyChannelHasData()) {
        showMessageBox("Please load log file!", wxOK | wxICON_EXCLAMATION);
        return;
    }
    eHistogramConfigDialog dialog(this, m_settings);
    if (runPanelProperties(dialog)) {
        m_settings = dialog.settings();
        requestRebuild();
    }
}
