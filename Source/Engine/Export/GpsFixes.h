// The GPS channels of a tab, as the CAN trace and the NMEA header read them.
#pragma once

#include "Engine/Channels/ChannelId.h"

#include <functional>
#include <optional>

class eGraphTab;

/// One latitude sample, with what the other channels had last logged by then.
struct eExportedFix {
    double latitude = 0;   ///< degrees
    double longitude = 0;  ///< degrees
    double speed = 0;      ///< km/h
    bool isNew = false;    ///< its serial number is not that of the one before
};

class eGpsFixes {
public:
    /// When the tab lacks a channel: none, after a box that says which `fileKind` ("gps trace file") needs what.
    [[nodiscard]] static std::optional<eGpsFixes> findOrExplain(const eGraphTab& tab, const wxString& fileKind);

    /// Leaves out the samples before the last of the channels begins.
    void forEach(int firstTick, int lastTick, const std::function<void(const eExportedFix&)>& visit) const;

private:
    eChannelId m_latitude = kNoChannel;
    eChannelId m_longitude = kNoChannel;
    eChannelId m_speed = kNoChannel;
    eChannelId m_serialNumber = kNoChannel;
};

/// Truncates a multiple of a logged decimal as if it were exact: 7.3 * 100 gives 730, although it is 729.99...
[[nodiscard]] int truncateDecimal(double value);

/// The information box with which the GPS exports end.
void showGpsExportMessage(const wxString& text);
