#include "Engine/Formats/ChannelSettingsFile.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/ColourText.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Palette.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Xml.h"
#include "Engine/Channels/ColourBehaviourMap.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/AlarmList.h"
#include "Engine/Store/ChannelRef.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Paths.h"

#include <set>
#include <utility>

#include <wx/filefn.h>

bool logChannelsConfigChanged = false;

namespace {

constexpr double kVersion = 2.0;
constexpr const char* kChannelsSection = "channelsConfig";
constexpr const char* kChannelElement = "channel";
constexpr const char* kColoursSection = "coloursConfig";
constexpr const char* kColourElement = "channelColour";

bool saveFailureReported = false;

void savePendingSettings()
{
    if (theLogStore.fileCount() > 0)
        saveLogChannelsConfigIfChanged();
}

// Only a program that links this file can have pending settings, and every such program wants them saved.
[[maybe_unused]] const ePendingSettingsSaver previousSaver = setPendingSettingsSaver(savePendingSettings);

/// The settings of a file are taken from this version on.
bool isCurrent(const wxXmlNode* root)
{
    return xmlDoubleAttribute(root, "version", 0.0) >= kVersion;
}

/// None for a file that is missing, malformed or too old.
eXmlRoot loadStoredSettings()
{
    eXmlRoot root = loadXmlFile(logChannelsConfigPath());
    return isCurrent(root.get()) ? std::move(root) : nullptr;
}

void applyPalette(const wxXmlNode& root)
{
    std::vector<eRgb> colours = readGraphColours(root);
    if (colours.empty())
        return;
    const std::vector<eRgb> before = theGraphPalette.colours();
    theGraphPalette.assign(std::move(colours));
    if (theGraphPalette.colours() != before)
        theBroadcast.send(eChange::Palette);
}

void readThreshold(const wxXmlNode& element, const wxString& name, float& field)
{
    if (float value = 0; parseFloat(element.GetAttribute(name), value) && std::isfinite(value))
        field = value;
}

template <typename Field>
void readInteger(const wxXmlNode& element, const wxString& name, Field& field)
{
    if (int value = 0; parseInt(element.GetAttribute(name), value))
        field = static_cast<Field>(value);
}

void applyChannel(const wxXmlNode& element)
{
    // A math channel's settings are kept with its project. Those in this file may be of a namesake in another one.
    const eChannelId slot = theLogMap.findChannelIndex(element.GetAttribute("id"));
    if (slot == kNoChannel || (slot >= kFirstMathSlot && slot < kFirstCameraSlot))
        return;
    eLogChannel& channel = theLogMap.channel(slot);
    readThreshold(element, "redline", channel.redline);
    readThreshold(element, "alarm", channel.alarmValue);
    readInteger(element, "alarmEnabled", channel.alarmEnabled);
    readInteger(element, "alarmCondition", channel.alarmCondition);
    readInteger(element, "filterSamples", channel.filterSamples);
}

void applyColour(const wxXmlNode& element)
{
    const int colourIndex = static_cast<std::uint8_t>(xmlIntAttribute(&element, "colour", 0));
    if (colourIndex >= theGraphPalette.size())
        return;
    const wxString name = element.GetAttribute("id");
    const eChannelId id = eChannelRef::fromName(name).id;
    if (id != kNoChannel && !isConstantId(id))
        theLogMap.channel(id).colourIndex = colourIndex;
    theColourBehaviours.addIfValid(name, colourIndex);
}

bool isWritten(const eLogChannel& channel)
{
    return !channel.name.StartsWith("placeholder");
}

/// Two decimals, as the file has always held them, unless they would give another threshold back: the settings
/// dialog keeps every decimal of an alarm value that was typed or stepped by a fine channel's step.
wxString thresholdText(float value)
{
    const wxString twoDecimals = formatFixed(value, 2, '.');
    return static_cast<float>(stringToFiniteDouble(twoDecimals, 0)) == value ? twoDecimals : exactFloatToString(value);
}

void writeChannel(eXmlWriter& xml, const eLogChannel& channel)
{
    xml.begin(kChannelElement);
    xml.attribute("id", channel.name);
    xml.attribute("redline", thresholdText(channel.redline));
    xml.attribute("alarm", thresholdText(channel.alarmValue));
    xml.attribute("alarmEnabled", boolToString(channel.alarmEnabled));
    xml.intAttribute("alarmCondition", static_cast<int>(channel.alarmCondition));
    xml.intAttribute("filterSamples", channel.filterSamples);
    xml.end();
}

/// `stored` is what the file holds now, if it could be read.
void writeChannels(eXmlWriter& xml, const wxXmlNode* stored)
{
    xml.begin(kChannelsSection);
    for (int slot = 1; slot < theLogMap.channelCount(); ++slot)
        if (isWritten(theLogMap.channel(slot)))
            writeChannel(xml, theLogMap.channel(slot));
    // The settings of other devices' channels wait in the file for their next log.
    for (const wxXmlNode* element : xmlChildren(findXmlChild(stored, kChannelsSection), kChannelElement)) {
        if (theLogMap.findChannel(element->GetAttribute("id")))
            continue;
        xml.begin(kChannelElement);
        for (const wxXmlAttribute* attribute = element->GetAttributes(); attribute; attribute = attribute->GetNext())
            xml.attribute(toUtf8(attribute->GetName()), attribute->GetValue());
        xml.end();
    }
    xml.end();
}

void writeColours(eXmlWriter& xml)
{
    xml.begin(kColoursSection);
    std::set<wxString> written;
    const auto write = [&](const wxString& name, int colourIndex) {
        if (name.empty())
            return;
        xml.begin(kColourElement);
        xml.attribute("id", name);
        xml.intAttribute("colour", colourIndex);
        xml.end();
        written.insert(name);
    };
    for (const eColourAssignment& assignment : theColourBehaviours.assignments())
        write(assignment.name, assignment.colourIndex);
    for (int slot = 1; slot < theLogMap.channelCount(); ++slot) {
        const eLogChannel& channel = theLogMap.channel(slot);
        if (!isWritten(channel) || channel.deviceLink == kNoDeviceLink)
            continue;
        if (const wxString name = channelDisplayName(slot); !written.contains(name))
            write(name, channel.colourIndex);
    }
    xml.end();
}

/// The file is written as it is made: a tree of the settings of many devices' channels would take sixteen times it,
/// and appending to it takes time in the square of its entries.
void writeSettings(eByteSink& sink, const wxXmlNode* stored)
{
    // Existing files have the root's name in this spelling.
    eXmlWriter xml(sink, "LogChannelsConfiuguration");
    xml.attribute("version", formatFixed(kVersion, 1, '.'));
    writeGraphColours(xml, theGraphPalette.colours());
    writeChannels(xml, stored);
    writeColours(xml);
    xml.finish();
}

}  // namespace

wxString logChannelsConfigPath()
{
    return userPath("logChannels.xml");
}

void loadLogChannelsConfig()
{
    theColourBehaviours.clearAssignments();
    const eXmlRoot root = loadStoredSettings();
    if (!root)
        return;
    applyPalette(*root);

    const wxXmlNode* channels = findXmlChild(root.get(), kChannelsSection);
    if (!channels)
        return;
    for (const wxXmlNode* element : xmlChildren(channels, kChannelElement))
        applyChannel(*element);

    if (const wxXmlNode* colours = findXmlChild(root.get(), kColoursSection)) {
        for (const wxXmlNode* element : xmlChildren(colours, kColourElement))
            applyColour(*element);
        theAlarmList.updateAlarmChannelsList();
        logChannelsConfigChanged = false;
    }
    theBroadcast.send(eChange::ChannelSettings);
}

void saveLogChannelsConfig()
{
    const wxString path = logChannelsConfigPath();
    const eXmlRoot parsed = wxFileExists(path) ? loadXmlFile(path) : nullptr;
    const wxXmlNode* stored = isCurrent(parsed.get()) ? parsed.get() : nullptr;

    // An unreadable file still holds what the user chose for every channel: it is kept beside the new one.
    const bool keptAside = !wxFileExists(path) || parsed || setAsideUnreadFile(path);
    const bool failed = !keptAside || !ensureFolder(userPath()) ||
                        !tryWriteWholeFile(path, [stored](eByteSink& sink) { writeSettings(sink, stored); });
    if (!std::exchange(saveFailureReported, failed) && failed && keptAside)
        showSaveError(path);
}

void saveLogChannelsConfigIfChanged()
{
    if (std::exchange(logChannelsConfigChanged, false))
        saveLogChannelsConfig();
}

void resetLogChannelsConfig()
{
    logChannelsConfigChanged = false;
    saveFailureReported = false;
}
