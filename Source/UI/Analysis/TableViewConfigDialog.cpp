#include "UI/Analysis/TableViewConfigDialog.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Channels/LogMap.h"
#include "UI/Analysis/ChannelLabel.h"
#include "UI/Analysis/Gradients.h"
#include "UI/Analysis/PanelProperties.h"
#include "UI/Properties/PropertyGrid.h"

namespace {

constexpr double kValueLimit = 99999;
constexpr int kDecimals = 2;
constexpr int kMaxMinimalSamples = 100;

/// The lowest and the highest value that the user may enter for an axis of the channel.
std::pair<double, double> limitsOf(const eChannelRef& reference)
{
    if (reference.target() == kNoChannel)
        return {-kValueLimit, kValueLimit};
    const eLogChannel& channel = theLogMap.channel(reference.target());
    return std::minmax(channel.rangeMin, channel.rangeMax);
}

}  // namespace

eTableViewConfigDialog::eTableViewConfigDialog(wxWindow* parent, eTableChannelSettings settings, eTableAxes axes)
    : ePropertyWindow(parent, kPanelPropertiesLabel), m_settings(std::move(settings)), m_axes(std::move(axes))
{
    addCategory("Table channel");
    add(eProperty().initChannelRef("Channel", &m_settings.channel));
    addDiscardRows("above", m_settings.discardAbove, m_settings.aboveValue);
    addDiscardRows("below", m_settings.discardBelow, m_settings.belowValue);

    addCategory("Aggregation");
    add(eProperty().initBitmapChoice("Conditional formatting", gradientPreviewBitmaps(), &m_settings.gradient));
    add(eProperty().initChoice("Format based on", numberedChoices({_("Value"), _("Variance"), _("Count")}),
                               &m_settings.formatBasis));
    add(eProperty().initInt("Minimal number of samples", &m_settings.minimalSamples, 0, kMaxMinimalSamples));

    for (std::size_t axis = 0; axis < m_axes.size(); ++axis)
        m_axisRows[axis] = addAxisRows(wxString(kTableAxisLetters[axis]) + " ", m_axes[axis]);
}

void eTableViewConfigDialog::addDiscardRows(const wxString& side, bool& discard, double& value)
{
    add(eProperty().initBool("Discard samples " + side, &discard));
    showWhen({add(eProperty().initDouble(side + " value", &value, -kValueLimit, kValueLimit, 1, kDecimals))},
             [&discard] { return discard; });
}

eTableViewConfigDialog::eAxisRows eTableViewConfigDialog::addAxisRows(const wxString& prefix, eTableAxis& axis)
{
    const auto [low, high] = limitsOf(axis.channel);
    eAxisRows rows;
    addCategory(prefix + "axis");
    rows.channel = add(eProperty().initChannelRef(prefix + "channel", &axis.channel));
    rows.min = add(eProperty().initDouble(prefix + "min value", &axis.min, low, high, 1, kDecimals));
    rows.max = add(eProperty().initDouble(prefix + "max value", &axis.max, low, high, 1, kDecimals));
    add(eProperty().initChoice(prefix + "creation type", numberedChoices({"Step", "Linear interpolation"}),
                               &axis.creation));
    rows.step = add(eProperty().initDouble(prefix + "step", &axis.step, kMinTableStep, high - low, 1, kDecimals));
    rows.points = add(eProperty().initInt(prefix + "points", &axis.points, kMinTablePoints, kMaxTablePoints));
    showWhen({rows.step}, [&axis] { return axis.creation == eAxisCreation::Step; });
    enableWhen({rows.points}, [&axis] { return axis.creation == eAxisCreation::LinearInterpolation; });
    return rows;
}

void eTableViewConfigDialog::onPropertyChanged(eProperty* row)
{
    for (std::size_t index = 0; index < m_axes.size(); ++index) {
        eTableAxis& axis = m_axes[index];
        const eAxisRows& rows = m_axisRows[index];
        if (row == rows.channel)
            onAxisChannelChanged(axis, rows);
        axis.deriveStepOrPoints();
        refreshValue(axis.creation == eAxisCreation::Step ? rows.points : rows.step);
    }
}

void eTableViewConfigDialog::onAxisChannelChanged(eTableAxis& axis, const eAxisRows& rows)
{
    if (axis.channel.target() != kNoChannel)
        std::tie(axis.min, axis.max) = channelDisplayRange(axis.channel);
    const auto [low, high] = limitsOf(axis.channel);
    for (eProperty* limit : {rows.min, rows.max}) {
        setRangeDouble(limit, low, high, 1);
        refreshValue(limit);
    }
    setRangeDouble(rows.step, 0, high - low, 1);
}

void eTableViewConfigDialog::onOK(wxCommandEvent& event)
{
    for (std::size_t index = 0; index < m_axes.size(); ++index) {
        const wxString problem = m_axes[index].problem();
        if (problem.empty())
            continue;
        showMessageBox(wxString(kTableAxisLetters[index]) + " axis - " + problem, wxOK | wxICON_EXCLAMATION);

        // An interpolated axis does not show its step.
        const eAxisRows& rows = m_axisRows[index];
        const eProperty* culprit = m_axes[index].creation == eAxisCreation::Step ? rows.step
                                   : m_axes[index].max > m_axes[index].min       ? rows.points
                                                                                 : rows.max;
        grid().SelectProperty(culprit->gridProperty, false);
        return;
    }
    ePropertyWindow::onOK(event);
}
