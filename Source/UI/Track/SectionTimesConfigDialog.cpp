#include "UI/Track/SectionTimesConfigDialog.h"

#include "UI/Analysis/Gradients.h"
#include "UI/Analysis/PanelProperties.h"
#include "UI/Analysis/RunChart.h"

eSectionTimesConfigDialog::eSectionTimesConfigDialog(wxWindow* parent, eSectionTimesSettings settings)
    : ePropertyWindow(parent, kPanelPropertiesLabel), m_settings(std::move(settings))
{
    add(eProperty().initBool("Use time as cell value", &m_settings.isTime));
    enableWhen({add(eProperty().initChannelRef("Channel", &m_settings.channel)),
                add(eProperty().initChoice("Summary parameter", numberedChoices(summaryParameterNames()),
                                           &m_settings.parameter))},
               [this] { return !m_settings.isTime; });
    add(eProperty().initBitmapChoice("Conditional formatting", gradientPreviewBitmaps(), &m_settings.gradient));
}
