#include "UI/Track/Overlay/TrackOverlayConfigDialog.h"

#include "UI/Analysis/PanelProperties.h"
#include "UI/Analysis/RunChart.h"

eTrackOverlayConfigDialog::eTrackOverlayConfigDialog(wxWindow* parent, eOverlayChannelSettings settings, bool isDrag)
    : ePropertyWindow(parent, kPanelPropertiesLabel), m_settings(std::move(settings))
{
    const eChoiceItemList parameters = numberedChoices(summaryParameterNames());
    eProperty* labels = add(eProperty().initBool("Show labels", &m_settings.showLabels));
    add(eProperty().initChannelRef("Colour channel", &m_settings.colourChannel));
    eProperty* turnChannel = add(eProperty().initChannelRef("Turn summary channel", &m_settings.turnChannel));
    eProperty* turnParameter = add(eProperty().initChoice("Turn parameter", parameters, &m_settings.turnParameter));
    m_equalRow = add(eProperty().initBool("Turn and straight summary channels equal", &m_settings.turnStraightEqual));
    m_straightChannelRow = add(eProperty().initChannelRef("Straight summary channel", &m_settings.straightChannel));
    m_straightParameterRow =
        add(eProperty().initChoice("Straight parameter", parameters, &m_settings.straightParameter));

    enableWhen({m_straightChannelRow, m_straightParameterRow}, [this] { return !m_settings.turnStraightEqual; });
    enableWhen({labels, turnChannel, turnParameter, m_equalRow}, [isDrag] { return !isDrag; });
}

void eTrackOverlayConfigDialog::onPropertyChanged(eProperty* row)
{
    // Straights that have just been set free start from what they showed.
    if (row == m_equalRow || m_settings.turnStraightEqual) {
        m_settings.straightChannel = m_settings.turnChannel;
        m_settings.straightParameter = m_settings.turnParameter;
        refreshValue(m_straightChannelRow);
        refreshValue(m_straightParameterRow);
    }
}
