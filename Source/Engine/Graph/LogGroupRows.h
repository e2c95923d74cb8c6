// The rows of the variables inspector and its kin: a channel or one of its bits, with its value at the cursor.
#pragma once

#include "Engine/Store/ChannelRef.h"

#include <optional>
#include <span>
#include <vector>

struct eLogGroupRow {
    /// The registry's "deleted" channel, which stands in for a reference to anything but a plain channel.
    static constexpr int kDeletedSlot = 3;

    int slot = 0;
    std::optional<int> bit;  ///< none for the whole channel
    wxString label;

    [[nodiscard]] bool isDeleted() const { return slot == kDeletedSlot; }
    [[nodiscard]] wxString valueText() const;
};

/// The group's named, visible channels in the order of loading, each followed by its bits. A label that begins with
/// the word or words of `title` loses them.
[[nodiscard]] std::vector<eLogGroupRow> collectGroupRows(const wxString& groupName, const wxString& title);

/// One row for each reference.
[[nodiscard]] std::vector<eLogGroupRow> collectCustomRows(std::span<const eChannelRef> channels);
