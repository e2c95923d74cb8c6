#include "Engine/Channels/ColourBehaviourMap.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Engine/Store/AlarmList.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"
#include "UI/Properties/ConditionalLogWindow.h"
#include "UI/Properties/LogChannelWindow.h"
#include "UI/Properties/PropertyGrid.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

enum eRow { kName, kColour, kFilter, kAlarm, kCondition, kAlarmValue };

ePropertyGrid& gridOf(wxDialog& dialog)
{
    return dynamic_cast<ePropertyWindow&>(dialog).grid();
}

wxPGProperty* rowOf(wxDialog& dialog, eRow row)
{
    return gridOf(dialog).rows().at(row)->gridProperty;
}

void edit(wxDialog& dialog, eRow row, const wxVariant& value)
{
    gridOf(dialog).ChangePropertyValue(rowOf(dialog, row), value);
}

}  // namespace

TEST(LogChannelWindow, EditsTheChannelAtOnceAndTheCloseBoxKeepsIt)
{
    declareChannels({{.name = "ecu.oil", .type = "u8", .divider = 10}});
    const eChannelId id = testChannelId("ecu.oil");
    const eLogChannel& channel = theLogMap.channel(id);

    onNextDialog([&](wxDialog& dialog) {
        EXPECT_FALSE(rowOf(dialog, kName)->IsEnabled());
        EXPECT_FALSE(rowOf(dialog, kAlarmValue)->IsEnabled());
        edit(dialog, kAlarm, true);
        EXPECT_TRUE(rowOf(dialog, kAlarmValue)->IsEnabled());
        EXPECT_THAT(theAlarmList.alarmChannels(), ElementsAre(id));

        edit(dialog, kColour, 3);
        edit(dialog, kCondition, 2);
        edit(dialog, kAlarmValue, 1.5);
        edit(dialog, kAlarmValue, 26.0);
        EXPECT_EQ(channel.alarmValue, 1.5F);
        EXPECT_EQ(sandbox().user.messages.size(), 1U);

        gridOf(dialog).SelectProperty(rowOf(dialog, kFilter), true);
        pressKeys("ctrl+a 4 0");
        saveScreenshot(dialog, "channel-properties");
        dialog.Close();
    });
    showChannelProperties(makeBitId(channelSlot(id), 2));

    EXPECT_EQ(channel.filterSamples, 40);
    EXPECT_EQ(channel.alarmCondition, eAlarmCondition::Lower);
    EXPECT_EQ(channel.colourIndex, 3);
    EXPECT_THAT(theColourBehaviours.assignments(), ElementsAre(testing::Field(&eColourAssignment::colourIndex, 3)));
    EXPECT_TRUE(logChannelsConfigChanged);
}

TEST(LogChannelWindow, DoesNotOpenWithoutAChannel)
{
    showChannelProperties(kNoChannel);
    showChannelProperties(makeAliasId(7));
    EXPECT_FALSE(logChannelsConfigChanged);
}

TEST(ConditionalLogWindow, StartsAtZeroAndEndsWithItsOwnCode)
{
    eConditionalLogWindow window(nullptr, "Conditional log");
    onNextDialog([](wxDialog& dialog) {
        saveScreenshot(dialog, "conditional-log");
        EXPECT_EQ(gridOf(dialog).rows().size(), 7U);
        for (const eProperty* row : gridOf(dialog).rows())
            EXPECT_EQ(row->gridProperty->GetValue().GetLong(), 0) << row->label;
        pressButton(dialog, wxID_OK);
    });
    EXPECT_EQ(window.showModal(450), eConditionalLogWindow::kConfirmed);
    EXPECT_FALSE(window.accepted());
}
