// A stored choice of channel, which survives the rebuilds of the registry.
#pragma once

#include "Engine/Channels/ChannelId.h"
#include "Engine/Channels/DeviceEntry.h"

/// Every load moves channels between slots, so the reference keeps the text it was chosen by, and its owner calls
/// `resolve` on `eChange::ChannelReferences`. One that cannot be bound keeps its text for a later load.
struct eChannelRef {
    eChannelId id = kNoChannel;
    std::uint16_t deviceLink = kNoDeviceLink;  ///< of the descriptor, when it was bound
    wxString name;                             ///< as `channelDisplayName` prints it

    [[nodiscard]] static eChannelRef fromId(eChannelId id);

    /// Already resolved, as far as the name can be.
    [[nodiscard]] static eChannelRef fromName(const wxString& name);

    /// No channel gives an empty reference.
    void setId(eChannelId newId);

    /// Unbound until the next `resolve`.
    void setName(const wxString& newName);

    /// Makes the id agree with the name, or the name with an alias, math or user channel that was renamed.
    void resolve();

    /// Forgets the id first, so that only the name decides.
    void resolveByName();

    /// The id, or what its alias resolves to; perhaps no channel.
    [[nodiscard]] eChannelId target() const;

    /// The long name; for an alias its name with the target's in brackets.
    [[nodiscard]] wxString displayName() const;

    /// The name, and on a second line the unit in square brackets.
    [[nodiscard]] wxString labelWithUnit() const;

    bool operator==(const eChannelRef&) const = default;
};
