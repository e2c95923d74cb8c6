// A set of the broadcast's changes.
#pragma once

#include "Engine/Base/Broadcast.h"

#include <initializer_list>

class eChangeSet {
public:
    constexpr eChangeSet() = default;
    constexpr eChangeSet(std::initializer_list<eChange> changes)
    {
        for (const eChange change : changes)
            m_bits |= 1U << static_cast<unsigned>(change);
    }

    [[nodiscard]] static constexpr eChangeSet all() { return withBits(~0U); }

    [[nodiscard]] constexpr bool empty() const { return m_bits == 0; }
    [[nodiscard]] constexpr bool contains(eChange change) const { return containsAny({change}); }
    [[nodiscard]] constexpr bool containsAny(eChangeSet other) const { return (m_bits & other.m_bits) != 0; }
    [[nodiscard]] constexpr eChangeSet operator|(eChangeSet other) const { return withBits(m_bits | other.m_bits); }

    bool operator==(const eChangeSet&) const = default;

private:
    [[nodiscard]] static constexpr eChangeSet withBits(unsigned bits)
    {
        eChangeSet set;
        set.m_bits = bits;
        return set;
    }

    unsigned m_bits = 0;
};

/// All that can alter a result computed from channels and laps.
inline constexpr eChangeSet kDataChanges{eChange::Store, eChange::ChannelReferences, eChange::ChannelSettings,
                                         eChange::Palette, eChange::Laps};
