// The names and scaling that the user gave to a device's generic channels. They arrive after the registry has
// been built, so a descriptor does not copy them: it holds a link and looks its record up each time.
#pragma once

#include "Engine/Channels/StorageType.h"

#include <vector>

inline constexpr std::uint16_t kNoDeviceLink = 0xFFFF;

struct eDeviceEntry {
    wxString displayName;
    wxString name;      ///< as the user gave it; empty while the record is free
    wxString fullName;  ///< what records are matched by from log to log
    eStorageType rawType = eStorageType::None;
    std::array<std::uint32_t, 3> scalingWords{};  ///< as received: type and unit bits, multiplier, offset
    bool hasScaling = false;
    float multiplier = 1.0F;
    float offset = 0.0F;
    std::uint8_t quantity = 0;
    std::uint16_t unit = 0;  ///< the index of a value list when the quantity is the enumeration
    wxString unitText;
};

/// The merged records of all loaded logs, by device link. The device dictionary fills them.
class eDeviceEntries {
public:
    [[nodiscard]] const std::vector<eDeviceEntry>& entries() const { return m_entries; }

    /// For changing the records. Ask again for each change instead of keeping the reference: asking is what
    /// tells the registry that its name index is out of date.
    [[nodiscard]] std::vector<eDeviceEntry>& edit()
    {
        ++m_revision;
        return m_entries;
    }

    /// None for `kNoDeviceLink` and past the end.
    [[nodiscard]] const eDeviceEntry* find(std::size_t link) const
    {
        return link != kNoDeviceLink && link < m_entries.size() ? &m_entries[link] : nullptr;
    }

    /// A default record where `find` gives none.
    [[nodiscard]] const eDeviceEntry& at(std::size_t link) const;

    /// Dictionaries from format version 20 let a record's raw type override the descriptor's.
    [[nodiscard]] bool version20() const { return m_version20; }
    void setVersion20(bool version20) { m_version20 = version20; }

    [[nodiscard]] unsigned revision() const { return m_revision; }

    void clear();

private:
    std::vector<eDeviceEntry> m_entries;
    bool m_version20 = false;
    unsigned m_revision = 0;
};

extern eDeviceEntries theDeviceEntries;
