#include "Engine/Store/ChannelRef.h"

#include "Engine/Channels/AliasLookup.h"
#include "Engine/Channels/LogMap.h"

namespace {

bool isComputedSlot(eChannelId id)
{
    return id >= kFirstMathSlot && id < kChannelSlotCount;
}

/// Whether the channel that a reference was bound to still exists, although its name does not.
bool wasRenamed(const eChannelRef& ref)
{
    if (ref.deviceLink != kNoDeviceLink)
        return !theDeviceEntries.at(ref.deviceLink).displayName.empty();
    return isComputedSlot(ref.id) && !theLogMap.channel(ref.id).isPlaceholder();
}

/// Only a channel and its bits have a descriptor, and so a link.
std::uint16_t linkOf(eChannelId id)
{
    return id == kNoChannel || isAliasId(id) || isConstantId(id) ? kNoDeviceLink : theLogMap.channelLink(id);
}

}  // namespace

eChannelRef eChannelRef::fromId(eChannelId id)
{
    eChannelRef ref;
    ref.setId(id);
    return ref;
}

eChannelRef eChannelRef::fromName(const wxString& name)
{
    eChannelRef ref{.name = name};
    ref.resolve();
    return ref;
}

void eChannelRef::setId(eChannelId newId)
{
    *this = {newId, linkOf(newId), newId == kNoChannel ? wxString() : channelDisplayName(newId, true)};
}

void eChannelRef::setName(const wxString& newName)
{
    *this = {.name = newName};
}

void eChannelRef::resolve()
{
    if (isAliasId(id)) {
        if (const wxString current = theAliasLookup().aliasName(aliasIndex(id)); !current.empty()) {
            name = current;
            return;
        }
        id = kNoChannel;  // the alias is gone; its name stays, in case it comes back in another slot
    }
    if (id == kNoChannel ? name.empty() : channelDisplayName(id, true) == name)
        return;

    wxString ignoredError;
    eChannelId found = parseChannelText(name, ignoredError);
    if (found == kNoChannel && wasRenamed(*this)) {
        name = channelDisplayName(id, true);
        return;
    }
    if (found == kNoChannel) {
        if (const int alias = theAliasLookup().findAlias(name); alias >= 0)
            found = makeAliasId(alias);
    }
    id = found;
    deviceLink = linkOf(found);
}

void eChannelRef::resolveByName()
{
    id = kNoChannel;
    deviceLink = kNoDeviceLink;
    resolve();
}

eChannelId eChannelRef::target() const
{
    return resolveAlias(id);
}

wxString eChannelRef::displayName() const
{
    if (id == kNoChannel)
        return name;
    if (!isAliasId(id))
        return channelLongName(id, true);
    const wxString alias = theAliasLookup().aliasName(aliasIndex(id));
    return target() == kNoChannel ? alias : alias + " (" + channelLongName(target(), true) + ")";
}

wxString eChannelRef::labelWithUnit() const
{
    const eChannelId channel = target();
    if (channel == kNoChannel || isConstantId(channel))
        return name;
    const wxString& unit = theLogMap.channel(channel).unit().name;
    return unit.empty() ? name : name + "\n [" + unit + "]";
}
