#include "Engine/Store/AlarmList.h"

#include "Engine/Base/Trace.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"

#include <utility>

eAlarmList theAlarmList;

namespace {

constexpr int kHoldUpdates = 30;
constexpr int kBlinkUpdates = 25;
constexpr int kRedUpdates = 15;

constexpr eRgb kRed{255, 0, 0};
constexpr eRgb kWhite{255, 255, 255};
constexpr eRgb kYellow{255, 255, 0};
constexpr eRgb kBlack{0, 0, 0};

bool isTriggered(int slot)
{
    const eLogChannel& channel = theLogMap.channel(slot);
    const std::optional<double> exact = theLogStore.valueAtCursor(slot);
    if (!channel.alarmEnabled || !exact)
        return false;
    // At the threshold's own precision, so that a value equal to it passes it in neither direction.
    const auto value = static_cast<float>(*exact);
    return (channel.alarmCondition == eAlarmCondition::Greater && value > channel.alarmValue) ||
           (channel.alarmCondition == eAlarmCondition::Lower && value < channel.alarmValue);
}

}  // namespace

void eAlarmList::updateAlarmChannelsList()
{
    // The slots may stand for other channels now.
    for (eHeldAlarm& alarm : m_heldAlarms)
        alarm.isLabelled = false;

    m_alarmChannels.clear();
    debugTrace("ALARMS LIST\n");
    for (int slot = 1; slot < theLogMap.channelCount(); ++slot) {
        if (const eLogChannel& channel = theLogMap.channel(slot); channel.alarmEnabled) {
            m_alarmChannels.push_back(slot);
            debugTrace("Alarm for channel = %d  %s\n", slot, channel.displayName);
        }
    }
}

const eAlarmLabels& eAlarmList::updateAlarmLabels()
{
    for (const int slot : m_alarmChannels)
        if (isTriggered(slot))
            hold(slot);

    const bool isRed = m_blinkPhase < kRedUpdates;
    m_labels.background = isRed ? kRed : kYellow;
    m_labels.foreground = isRed ? kWhite : kBlack;
    m_blinkPhase = (m_blinkPhase + 1) % kBlinkUpdates;

    const bool rowsMoved = std::erase_if(m_heldAlarms, [](const eHeldAlarm& alarm) { return alarm.hold == 0; }) > 0;
    m_labels.texts.resize(std::min(m_heldAlarms.size(), kMaxLabels));
    for (std::size_t row = 0; row < m_labels.texts.size(); ++row) {
        eHeldAlarm& alarm = m_heldAlarms[row];
        --alarm.hold;
        if (!std::exchange(alarm.isLabelled, true) || rowsMoved)
            m_labels.texts[row] = " " + channelLongName(alarm.slot, true) + " ";
    }
    return m_labels;
}

void eAlarmList::hold(int slot)
{
    const auto held = std::find_if(m_heldAlarms.begin(), m_heldAlarms.end(),
                                   [slot](const eHeldAlarm& alarm) { return alarm.slot == slot; });
    if (held == m_heldAlarms.end())
        m_heldAlarms.push_back({slot, kHoldUpdates});
    else
        held->hold = std::min(held->hold + 1, kHoldUpdates);
}
