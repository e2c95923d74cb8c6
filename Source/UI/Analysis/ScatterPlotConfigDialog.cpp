#include "UI/Analysis/ScatterPlotConfigDialog.h"

#include "UI/Analysis/ChannelLabel.h"
#include "UI/Analysis/PanelProperties.h"

namespace {

constexpr int kDecimals = 2;

}  // namespace

std::vector<wxString> legendPlacementNames()
{
    return {"Top-left", "Top-right", "Bottom-left", "Bottom-right", "Off"};
}

eScatterPlotConfigDialog::eScatterPlotConfigDialog(wxWindow* parent, const eScatterSettings& settings)
    : ePropertyWindow(parent, kPanelPropertiesLabel), m_settings(settings)
{
    addAxisRows(m_axisRows[0], "X ", m_settings.x);
    addAxisRows(m_axisRows[1], "Y ", m_settings.y);
    addAxisRows(m_axisRows[2], "Color ", m_settings.colour);

    addCategory("General:");
    add(eProperty().initInt("Dot size", &m_settings.pointSize, eScatterSettings::kMinPointSize,
                            eScatterSettings::kMaxPointSize));
    add(eProperty().initInt("Trace width", &m_settings.traceWidth, 0, eScatterSettings::kMaxTraceWidth));
    add(eProperty().initInt("Trace length", &m_settings.traceLength, 0, eScatterSettings::kMaxTraceLength));
    add(eProperty().initChoice("Legend placement", numberedChoices(legendPlacementNames()),
                               &m_settings.legendPlacement));
}

void eScatterPlotConfigDialog::addAxisRows(eAxisRows& rows, const wxString& prefix, eScatterAxis& axis)
{
    rows.axis = &axis;
    rows.channel = axis.channel.id == kNoChannel ? kEmptyChannel : axis.channel.id;

    addCategory(prefix + "axis");
    rows.channelRow = add(eProperty().initChannel(prefix + "channel", &rows.channel));
    rows.rangeModeRow =
        add(eProperty().initChoice(prefix + "range mode", numberedChoices({"Autoscale", "Manual"}), &rows.rangeMode));
    rows.minRow = add(eProperty().initDouble(prefix + "min value", &rows.minValue, 0, 0, 1, kDecimals));
    rows.maxRow = add(eProperty().initDouble(prefix + "max value", &rows.maxValue, 0, 0, 1, kDecimals));
    showRange(rows);
    enableWhen({rows.minRow, rows.maxRow}, [&rows] { return rows.rangeMode == eRangeMode::Manual; });
}

void eScatterPlotConfigDialog::showRange(eAxisRows& rows)
{
    const eGraphAxis axis = rows.axis->graphAxis();
    const auto [low, high] = channelDisplayRange(rows.axis->channel);
    rows.rangeMode = axis.autoscale ? eRangeMode::Autoscale : eRangeMode::Manual;
    rows.minValue = axis.min == eGraphAxis::kAutomaticMin ? low : axis.min;
    rows.maxValue = axis.max == eGraphAxis::kAutomaticMax ? high : axis.max;

    // Limits that were set for a channel which is not loaded now must stay valid.
    const double lower = std::min(axis.minDisplayMin(), rows.minValue);
    const double upper = std::max(axis.maxDisplayMax(), rows.maxValue);
    for (eProperty* row : {rows.minRow, rows.maxRow}) {
        setRangeDouble(row, lower, upper, 1 / axis.maxDivider());
        refreshValue(row);
    }
    refreshValue(rows.rangeModeRow);
}

void eScatterPlotConfigDialog::onPropertyChanged(eProperty* row)
{
    for (eAxisRows& rows : m_axisRows) {
        eScatterAxis& axis = *rows.axis;
        const eChannelId chosen = rows.channel == kEmptyChannel ? kNoChannel : rows.channel;
        if (row == rows.channelRow && chosen != axis.channel.id) {
            axis = {eChannelRef::fromId(chosen)};
            showRange(rows);
        }
        axis.autoscale = rows.rangeMode == eRangeMode::Autoscale;
        if (!axis.autoscale && rows.maxValue > rows.minValue) {
            axis.min = rows.minValue;
            axis.max = rows.maxValue;
        }
    }
}
