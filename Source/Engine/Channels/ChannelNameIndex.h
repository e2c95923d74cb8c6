// Finds the registry's slots by name without a walk over the table.
#pragma once

#include "Engine/Channels/LogChannel.h"

#include <span>
#include <string>
#include <unordered_map>

/// Every lookup gives slots in ascending order, valid until the index changes. Free slots, which are most of
/// the table, are left out.
class eChannelNameIndex {
public:
    explicit eChannelNameIndex(std::span<const eLogChannel> channels);

    /// False once the device records, from which linked channels take their names, have changed.
    [[nodiscard]] bool isCurrent() const { return m_deviceRevision == theDeviceEntries.revision(); }

    void add(int slot, const eLogChannel& channel);
    void remove(int slot, const eLogChannel& channel);

    /// By the descriptor's own `name`, compared exactly.
    [[nodiscard]] std::span<const int> slotsDefinedAs(const wxString& name) const;

    /// By the name that the user knows, ignoring case: for a linked channel, that of its device record.
    [[nodiscard]] std::span<const int> slotsCalled(const wxString& text, bool useShortName) const;

private:
    using Table = std::unordered_map<std::wstring, std::vector<int>>;

    /// Calls `visit` with each list of slots that the channel belongs in.
    template <typename Visitor>
    void forEachList(const eLogChannel& channel, Visitor visit);

    Table m_definedNames;
    Table m_names;
    Table m_shortNames;
    unsigned m_deviceRevision = theDeviceEntries.revision();
};
