#include "UI/Graph/AxisPropertyDialog.h"

#include "Engine/Base/Notifier.h"

namespace {

constexpr int kDecimals = 2;

}  // namespace

eAxisPropertyDialog::eAxisPropertyDialog(wxWindow* parent, const wxString& title, eGraphAxis& axis)
    : ePropertyWindow(parent, title, eButtonMode::OkOnly), m_axis(axis), m_opening(axis),
      m_rangeMode(axis.autoscale ? eRangeMode::Autoscale : eRangeMode::Manual),
      m_minimum(axis.min == eGraphAxis::kAutomaticMin ? axis.minDisplayMin() : axis.min),
      m_maximum(axis.max == eGraphAxis::kAutomaticMax ? axis.maxDisplayMax() : axis.max)
{
    const auto addLimit = [&](const wxString& label, double& limit) {
        return add(eProperty().initDouble(label, &limit, axis.minDisplayMin(), axis.maxDisplayMax(),
                                          1 / axis.maxDivider(), kDecimals));
    };
    addCategory("General:");
    enableProperty(add(eProperty().initText("Unit", axis.unitName, false, nullptr)), false);
    addCategory("Range:");
    add(eProperty().initChoice("Range mode", numberedChoices({"Autoscale", "Manual"}), &m_rangeMode));
    enableWhen({addLimit(" Min value", m_minimum), addLimit(" Max value", m_maximum)},
               [this] { return m_rangeMode == eRangeMode::Manual; });
    applyTheme();
}

void eAxisPropertyDialog::onPropertyChanged(eProperty*)
{
    m_axis.autoscale = m_rangeMode == eRangeMode::Autoscale;
    if (!m_axis.autoscale && m_maximum > m_minimum) {
        m_axis.min = m_minimum;
        m_axis.max = m_maximum;
    }
}

void eAxisPropertyDialog::onOK(wxCommandEvent& event)
{
    if (m_rangeMode == eRangeMode::Manual && m_maximum <= m_minimum)
        showMessageBox("Axis minimum value has to be lower than maximum!", wxOK | wxICON_EXCLAMATION);
    else
        ePropertyWindow::onOK(event);
}

void eAxisPropertyDialog::onCancel(wxCommandEvent& event)
{
    ePropertyWindow::onCancel(event);
    m_axis = m_opening;
}
