#include "UI/Analysis/LapTimePlotConfigDialog.h"

#include "UI/Analysis/PanelProperties.h"
#include "UI/Analysis/RunChart.h"

eLapTimePlotConfigDialog::eLapTimePlotConfigDialog(wxWindow* parent, eRunChartSettings settings)
    : ePropertyWindow(parent, kPanelPropertiesLabel), m_settings(std::move(settings))
{
    add(eProperty().initBool("Use lap time as Y axis", &m_settings.isTime));
    eProperty* channel = add(eProperty().initChannelRef("Channel", &m_settings.channel));
    eProperty* parameter = add(
        eProperty().initChoice("Summary parameter", numberedChoices(summaryParameterNames()), &m_settings.parameter));
    enableWhen({channel, parameter}, [this] { return !m_settings.isTime; });
}
