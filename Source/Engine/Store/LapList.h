// The store's laps, in time order, with a revision that every change of them renews.
#pragma once

#include "Engine/Base/Array.h"
#include "Engine/Base/Revision.h"
#include "Engine/Store/LogLap.h"

#include <cstdint>
#include <utility>

/// Reads as a constant array of laps. Every change goes through `edit` or an assignment and gives the list a new
/// revision, so that a view that keeps a picture can tell by one comparison whether it shows the laps as they are.
class eLapList {
public:
    using value_type = eLogLap;
    using size_type = std::size_t;
    using const_iterator = eArray<eLogLap>::const_iterator;
    using iterator = const_iterator;

    eLapList& operator=(eArray<eLogLap> laps)
    {
        edit() = std::move(laps);
        return *this;
    }

    /// The laps to change. The list counts as changed from here on.
    [[nodiscard]] eArray<eLogLap>& edit()
    {
        m_revision = newRevision();
        return m_laps;
    }

    /// Differs after every change of the laps from every revision before.
    [[nodiscard]] std::uint64_t revision() const { return m_revision; }

    [[nodiscard]] const eArray<eLogLap>& items() const { return m_laps; }
    operator const eArray<eLogLap>&() const { return m_laps; }  // NOLINT(google-explicit-constructor)

    [[nodiscard]] std::size_t size() const { return m_laps.size(); }
    [[nodiscard]] bool empty() const { return m_laps.empty(); }
    [[nodiscard]] const eLogLap* data() const { return m_laps.data(); }
    [[nodiscard]] const_iterator begin() const { return m_laps.begin(); }
    [[nodiscard]] const_iterator end() const { return m_laps.end(); }
    [[nodiscard]] const eLogLap& operator[](std::size_t lap) const { return m_laps[lap]; }
    [[nodiscard]] const eLogLap& at(std::size_t lap) const { return m_laps.at(lap); }
    [[nodiscard]] const eLogLap& front() const { return m_laps.front(); }
    [[nodiscard]] const eLogLap& back() const { return m_laps.back(); }

    bool operator==(const eLapList& other) const { return m_laps == other.m_laps; }

private:
    eArray<eLogLap> m_laps;
    std::uint64_t m_revision = newRevision();
};
