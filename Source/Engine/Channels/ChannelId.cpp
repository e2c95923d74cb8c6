#include "Engine/Channels/ChannelId.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"
#include "Engine/Channels/AliasLookup.h"
#include "Engine/Channels/ChannelNameIndex.h"
#include "Engine/Channels/LogMap.h"

namespace {

constexpr std::size_t kMaxConstantLength = 9;

/// The text behind a leading minus, or all of it.
wxString magnitudeText(const wxString& text)
{
    return text.StartsWith("-") ? text.Mid(1) : text;
}

bool isNumber(const wxString& magnitude)
{
    return !magnitude.empty() && isIntegerText(magnitude);
}

/// The id of the slot's bit of that name, or `kNoChannel`.
eChannelId findBit(int slot, const wxString& bitName)
{
    const eLogChannel& channel = theLogMap.channel(slot);
    const eParamList* list = channel.bitfieldList();
    if (!list || (channel.deviceLink != kNoDeviceLink && channel.quantity() != kEnumerationQuantity))
        return kNoChannel;
    for (const eParamItem& item : list->items) {
        if (isChannelBit(item.value) && equalsIgnoringCase(item.name, bitName))
            return makeBitId(slot, item.value);
    }
    return kNoChannel;
}

/// The name of a linked channel, given the one in its device record.
wxString linkedName(const eLogChannel& channel, const wxString& recordName, bool allowUnnamed)
{
    if (!recordName.empty())
        return recordName + channel.suffix;
    return allowUnnamed ? formatText("unnamed%i", channel.unnamedIndex + 1) + channel.suffix : wxString();
}

wxString withBitName(const wxString& name, const char* separator, eChannelId id)
{
    if (!isBitId(id))
        return name;
    const eParamList* list = theLogMap.channel(channelSlot(id)).bitfieldList();
    return name + separator + (list ? list->valueName(channelBit(id)) : wxString("?"));
}

}  // namespace

eChannelId parseConstantId(const wxString& text)
{
    const wxString magnitude = magnitudeText(text);
    if (!isNumber(magnitude) || magnitude.length() > kMaxConstantLength)
        return kNoChannel;
    const int value = parseIntegerText(magnitude);
    if (value > kMaxChannelConstant)
        return kNoChannel;
    return makeConstantId(text.StartsWith("-") ? -value : value);
}

eChannelId parseChannelText(const wxString& text, wxString& errorText)
{
    errorText.clear();
    if (text.empty())
        return kEmptyChannel;

    eChannelId id = kNoChannel;
    const char* complaint = "Value '%s' is not valid negative constant.";
    if (isNumber(magnitudeText(text))) {
        id = parseConstantId(text);
        complaint = "Constant '%s' is outside of valid range [-16383..16383].";
    } else if (!text.StartsWith("-")) {
        id = findChannelByName(text);
        complaint = "Channel '%s' not found.";
    }
    if (id == kNoChannel)
        errorText = formatText(complaint, text);
    return id;
}

eChannelId findChannelByName(const wxString& text, int first, int end, bool allowBitNames, bool useShortName)
{
    const eChannelNameIndex& index = theLogMap.nameIndex();
    eChannelId found = kNoChannel;

    // The lowest slot wins, so each match narrows the range for the readings of the text that follow.
    const auto search = [&](const wxString& name, const auto& idInSlot) {
        for (const int slot : index.slotsCalled(name, useShortName)) {
            const eChannelId id = slot >= first && slot < end ? idInSlot(slot) : kNoChannel;
            if (id != kNoChannel) {
                found = id;
                end = slot;
            }
        }
    };

    search(text, [](int slot) { return static_cast<eChannelId>(slot); });
    if (allowBitNames) {
        // Channel names and bit names may both contain points, so any point may be the one between them.
        for (std::size_t point = text.find('.'); point != wxString::npos; point = text.find('.', point + 1))
            search(text.Left(point), [&](int slot) { return findBit(slot, text.Mid(point + 1)); });
    }
    return found;
}

wxString channelName(eChannelId id, bool useShortName, bool allowUnnamed)
{
    if (isConstantId(id))
        return intToString(constantValue(id));
    if (id == kEmptyChannel)
        return {};
    const eLogChannel& channel = theLogMap.channel(channelSlot(id));
    if (channel.deviceLink == kNoDeviceLink)
        return withBitName(useShortName ? channel.shortName : channel.name, ".", id);
    return withBitName(linkedName(channel, theDeviceEntries.at(channel.deviceLink).fullName, allowUnnamed), ".", id);
}

wxString channelShortName(eChannelId id, bool allowUnnamed)
{
    return channelName(id, true, allowUnnamed);
}

wxString channelDisplayName(eChannelId id, bool allowUnnamed)
{
    return isAliasId(id) ? theAliasLookup().aliasName(aliasIndex(id)) : channelName(id, false, allowUnnamed);
}

wxString channelLongName(eChannelId id, bool allowUnnamed)
{
    // A constant is no channel: its low bits hold its value, which would name whatever channel has that slot.
    if (isConstantId(id))
        return intToString(constantValue(id));
    const eLogChannel& channel = theLogMap.channel(channelSlot(id));
    if (channel.deviceLink == kNoDeviceLink)
        return withBitName(channel.longName, " ", id);
    return withBitName(linkedName(channel, theDeviceEntries.at(channel.deviceLink).displayName, allowUnnamed), " ", id);
}

eChannelId physicalToConstantId(const eLogChannel& channel, float value)
{
    return makeConstantId(std::clamp(channel.physicalToRaw(value), -kMaxChannelConstant, kMaxChannelConstant));
}

float constantIdToPhysical(const eLogChannel& channel, eChannelId id, float fallback)
{
    return isConstantId(id) ? static_cast<float>(channel.rawToPhysical(constantValue(id))) : fallback;
}
