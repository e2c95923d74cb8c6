#include "UI/Properties/LogChannelWindow.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Palette.h"
#include "Engine/Channels/AliasLookup.h"
#include "Engine/Channels/ColourBehaviourMap.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Engine/Store/AlarmList.h"
#include "UI/Properties/PropertyGrid.h"
#include "UI/Theme/ColourRamp.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/WindowTools.h"

namespace {

constexpr int kDialogWidth = 450;
constexpr int kMaxFilterSamples = 1000;
constexpr int kFilterStep = 10;
constexpr int kAlarmDecimals = 2;
constexpr eRgb kDisabledRowColour{238, 238, 238};

eChoiceItemList alarmConditions()
{
    return {{"Greater", static_cast<int>(eAlarmCondition::Greater)},
            {"Lower", static_cast<int>(eAlarmCondition::Lower)}};
}

}  // namespace

eLogChannelWindow2::eLogChannelWindow2(wxWindow* parent, const wxString& title, eChannelId id)
    : ePropertyWindow(parent, title, eButtonMode::OkOnly), m_slot(channelSlot(id)),
      m_settings(theLogMap.channel(m_slot).displaySettings())
{
    const eLogChannel& channel = theLogMap.channel(m_slot);
    grid().Clear();

    addCategory("General:");
    enableProperty(add(eProperty().initText(" Log channel", channelLongName(m_slot, true), true, nullptr)), false);
    add(eProperty().initPaletteColour(" Graph color", &m_settings.colourIndex));

    addCategory("Display filter:");
    add(eProperty().initInt(" Filter samples [0=off]", &m_settings.filterSamples, 0, kMaxFilterSamples, kFilterStep));

    addCategory("Alarm:");
    add(eProperty().initBool(" Enable alarm", &m_settings.alarmEnabled));
    m_alarmRows = {add(eProperty().initChoice(" Condition", alarmConditions(), &m_settings.alarmCondition)),
                   add(eProperty().initFloat(" Alarm value", &m_settings.alarmValue, channel.rangeMin, channel.rangeMax,
                                             1 / channel.divider(), kAlarmDecimals))};
    updateAlarmRows();
}

void eLogChannelWindow2::updateAlarmRows()
{
    const wxColour colour = toColour(m_settings.alarmEnabled ? paleTint(0) : kDisabledRowColour);
    for (eProperty* row : m_alarmRows) {
        enableProperty(row, m_settings.alarmEnabled);
        if (!theDarkModeOn)  // the dark scheme's text is too pale for either
            grid().SetPropertyBackgroundColour(row->gridProperty, colour);
    }
}

void eLogChannelWindow2::onPropertyChanged(eProperty* /*row*/)
{
    eLogChannel& channel = theLogMap.channel(m_slot);
    if (m_settings.colourIndex >= theGraphPalette.size())  // the palette editor has removed it, and reset the channel
        m_settings.colourIndex = channel.colourIndex;
    channel.setDisplaySettings(m_settings);
    theColourBehaviours.setBehaviour(m_slot, static_cast<std::uint8_t>(m_settings.colourIndex));
    updateAlarmRows();
    theAlarmList.updateAlarmChannelsList();
    theBroadcast.send(eChange::ChannelSettings);
}

void eLogChannelWindow2::onOK(wxCommandEvent& event)
{
    logChannelsConfigChanged = true;
    ePropertyWindow::onOK(event);
}

void eLogChannelWindow2::onCancel(wxCommandEvent& event)
{
    onOK(event);
}

void showChannelProperties(eChannelId id)
{
    if (const eChannelId target = resolveAlias(id); target != kNoChannel)
        eLogChannelWindow2(mainWindow(), "Channel Properties", target).showModal(kDialogWidth);
}
