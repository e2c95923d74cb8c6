// A category of channels, holding their definitions as they were before the registry laid them out.
#pragma once

#include "Engine/Channels/LogChannel.h"

inline constexpr const char* kLoggerGroupName = "Logger";
inline constexpr const char* kMathGroupName = "math";
inline constexpr const char* kCameraGroupName = "gopro";

/// Stands in for every category icon that does not exist.
inline constexpr const char* kOtherCategoryIcon = "category_other";

/// Slots taken, by storage class.
class eChannelByteCounters {
public:
    void clear() { m_slots = {}; }
    void add(const eChannelByteCounters& other);
    void addChannel(const eLogChannel& channel);
    [[nodiscard]] int get(eStorageClass storageClass) const { return m_slots[static_cast<int>(storageClass)]; }

private:
    std::array<int, kStorageClassCount> m_slots{};
};

/// Names a picture of the icon registry. Whoever draws it takes `kOtherCategoryIcon` for an unknown name.
struct eGroupIcon {
    static constexpr int kPlain = -1;

    wxString name;
    int colourIndex = kPlain;  ///< which of the icon's colour swatches
};

struct eChannelGroup {
    static constexpr unsigned kDefaultOrder = 10;

    /// The icon follows from the name until `setIcon` says otherwise.
    explicit eChannelGroup(const wxString& groupName = {}, const wxString& namePrefix = {},
                           unsigned groupOrder = kDefaultOrder, int groupId = -1, bool atEnd = false);

    wxString name;
    wxString prefix;  ///< goes in front of each channel's name in the table
    unsigned order;
    int id;
    bool appendAtEnd;  ///< stays behind all groups without this flag
    wxString iconName;
    wxString swatchIconName;  ///< empty when the plain icon serves for every colour
    std::vector<eLogChannel> channels;
    eChannelByteCounters startOffsets;  ///< the counts of all groups before this one
    eChannelByteCounters byteCounts;

    /// Sets the channel's `groupName` and appends it.
    void addChannel(eLogChannel channel);

    /// The arguments are those of `eLogChannel::init`.
    void addNewChannel(const wxString& displayName, const wxString& channelName, const wxString& unitText,
                       const wxString& typeText, std::uint16_t multiplier, std::uint16_t divider, int decimals,
                       bool defaultRange);

    /// Removes the first definition of that name, if there is one.
    void removeChannel(const wxString& channelName);

    void setIcon(const wxString& categoryIcon) { iconName = swatchIconName = categoryIcon; }

    /// The group's icon in a graph colour; in the first colour for an index outside the palette.
    [[nodiscard]] eGroupIcon icon(int colourIndex) const;
};

/// "GPS/Track data" gives "category_gps_track_data".
[[nodiscard]] wxString categoryIconName(const wxString& groupName);
