// The descriptor of one channel: its names, how its raw samples scale and print, and its display settings.
#pragma once

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/DeviceEntry.h"
#include "Engine/Channels/ParamList.h"
#include "Engine/Channels/UnitRegistry.h"

inline constexpr std::uint16_t kNoGroup = 0xFFFF;
inline constexpr int kDecimalFormat = 10;
inline constexpr int kHexadecimalFormat = 16;

/// The values are those of the settings files.
enum class eAlarmCondition : int { None = 0, Greater = 1, Lower = 2 };

/// How a colour scale is laid over a channel's values.
enum class eColourBehaviour : int { None = 0, Inverse = 1, Symmetrical = 2 };

/// What the user has set for a channel; carries it across a rebuild of the registry.
struct eChannelDisplaySettings {
    double gaugeMin = 0.0;  // as the user typed them: a float would print 0.1 as 0.100000001
    double gaugeMax = 100.0;
    float alarmValue = 0.0F;
    float redline = 0.0F;
    eAlarmCondition alarmCondition = eAlarmCondition::Greater;
    bool alarmEnabled = false;
    int colourIndex = 0;
    std::uint16_t filterSamples = 0;

    bool operator==(const eChannelDisplaySettings&) const = default;
};

/// A channel's effective scaling. A loop over samples can take a copy and skip the look at the device link.
struct eScaling {
    double multiplier = 1.0;
    double divider = 1.0;
    double offset = 0.0;

    /// raw x multiplier / divider + offset, divided last: with a whole multiplier and offset that is the double nearest
    /// to the value, so that a value such as 0.15 is rounded to its decimals as a half, with an offset as without.
    [[nodiscard]] double toPhysical(double raw) const { return (raw * multiplier + offset * divider) / divider; }
    [[nodiscard]] double toRaw(double value) const { return (value - offset) * divider / multiplier; }
};

/// Scaling, unit and value list are private because a linked device record may override them: the accessors give
/// the values in effect, and the setters change the descriptor's own.
class eLogChannel {
public:
    wxString name;  ///< what lookups and files use, such as "ecu.rpm"
    wxString shortName;
    wxString displayName;
    wxString longName;  ///< the display name behind the group's caption
    wxString suffix;    ///< follows the name that comes from the device record
    wxString groupName;
    std::uint16_t groupIndex = kNoGroup;
    int sequence = 1;  ///< the order in which the registry took the channels
    bool hidden = false;
    bool isLoggerChannel = false;

    eStorageType storageType = eStorageType::None;
    std::uint16_t arrayCount = 0;  ///< elements of an array, which the registry expands; 0 for a plain channel
    bool isEmptyArray = false;     ///< an array of no elements, which takes no slot
    int format = kDecimalFormat;   ///< radix of integral values
    int decimals = 0;              ///< 0 for automatic

    std::uint16_t deviceLink = kNoDeviceLink;  ///< index into `theDeviceEntries`
    bool useDeviceScaling = false;
    std::uint16_t unnamedIndex = 0;

    double definedMin = 0.0;  ///< the gauge range before the user changed it
    double definedMax = 100.0;
    float rangeMin = 0.0F;  ///< what the raw type and the scaling can express
    float rangeMax = 100.0F;
    float fixedMin = 0.0F;  ///< a range that displays always include; see `hasFixedRange`
    float fixedMax = 0.0F;

    double gaugeMin = 0.0;
    double gaugeMax = 100.0;
    float gaugeTick = 1.0F;
    int gaugeDiv = 1;
    float redline = 0.0F;
    float alarmValue = 0.0F;
    eAlarmCondition alarmCondition = eAlarmCondition::Greater;
    bool alarmEnabled = false;
    std::uint16_t filterSamples = 0;  ///< 0 for no display filter
    int colourIndex = 0;              ///< into the graph palette
    eColourBehaviour colourBehaviour = eColourBehaviour::None;

    /// Fills a fresh descriptor for one of the registry's own channels. With `defaultRange`, displays always
    /// include 0..1.
    void init(const wxString& caption, const wxString& identifier, const wxString& unitText, const wxString& typeText,
              std::uint16_t rawMultiplier, std::uint16_t rawDivider, int shownDecimals, bool defaultRange);

    /// The descriptor of a free slot.
    [[nodiscard]] static eLogChannel placeholder(int slot);
    void makePlaceholder(int slot);  ///< the same in place, in the memory that the texts already have
    [[nodiscard]] bool isPlaceholder() const;

    /// False for a linked channel that the user has not named on the device.
    [[nodiscard]] bool hasName() const;
    [[nodiscard]] wxString longNameWithoutGroup() const;

    void setTypeByText(const wxString& typeText) { storageType = storageTypeFromText(typeText); }
    void setArrayCount(std::uint16_t count);  ///< makes the channel an array, even with a count of 0
    [[nodiscard]] eStorageType rawType() const;
    [[nodiscard]] int sampleBytes() const { return storageBytes(storageType); }
    [[nodiscard]] eStorageClass sizeClass() const { return storageClassOf(rawType()); }
    [[nodiscard]] int slotWidth() const { return slotsPerElement(sizeClass()); }

    /// A multiplier or divider of 0 is taken as 1.
    void setScaling(double newMultiplier, double newDivider, double newOffset = 0.0);
    void setDivider(double newDivider) { setScaling(m_scaling.multiplier, newDivider, m_scaling.offset); }
    [[nodiscard]] eScaling scaling() const;
    [[nodiscard]] double multiplier() const { return scaling().multiplier; }
    [[nodiscard]] double divider() const { return scaling().divider; }
    [[nodiscard]] double offset() const { return scaling().offset; }
    [[nodiscard]] double rawToPhysical(int raw) const { return scaling().toPhysical(raw); }
    [[nodiscard]] int physicalToRaw(double value) const { return roundToInt(scaling().toRaw(value)); }

    /// Sets the gauge range, the defined range and the value range alike.
    void setRanges(double low, double high);
    void clearFixedRange();
    [[nodiscard]] bool hasFixedRange() const { return fixedMax > fixedMin; }

    [[nodiscard]] int displayDecimals() const;      ///< 0..7
    [[nodiscard]] int decimalsFromDivider() const;  ///< coarser: ignores multiplier and offset
    /// With the display decimals, or whole for an integral channel; halves away from zero, never "-0".
    [[nodiscard]] wxString formatValue(double value) const;
    [[nodiscard]] wxString formatRaw(int raw) const { return formatValue(rawToPhysical(raw)); }

    void setUnit(eUnitId id) { m_unit = id; }
    void setUnitByText(const wxString& unitText);  ///< an unknown text gives no unit
    [[nodiscard]] eUnitId unitId() const;
    [[nodiscard]] std::uint8_t quantity() const { return unitId().quantity; }
    [[nodiscard]] std::uint8_t unitIndex() const { return unitId().unit; }
    [[nodiscard]] const eUnit& unit() const { return theUnitRegistry.unit(unitId()); }

    /// False, with 1 and 0, unless the text names a unit of the channel's quantity.
    bool unitConversionTo(const wxString& unitText, double& factor, double& shift) const;
    [[nodiscard]] double convertToUnit(double value, const wxString& unitText) const;

    void setParamList(int index, const wxString& listName);
    [[nodiscard]] int paramListIndex() const;  ///< -1 for none
    [[nodiscard]] const wxString& paramListName() const { return m_paramListName; }

    /// None for a channel without a list, or whose index lies outside the registry's lists.
    [[nodiscard]] const eParamList* paramList() const;

    /// The channel's list if that is a bitfield, else none.
    [[nodiscard]] const eParamList* bitfieldList() const;

    [[nodiscard]] eChannelDisplaySettings displaySettings() const;
    void setDisplaySettings(const eChannelDisplaySettings& settings);

private:
    /// The linked record, if it supplies scaling and unit.
    [[nodiscard]] const eDeviceEntry* scalingEntry() const;

    eScaling m_scaling;
    eUnitId m_unit;
    int m_paramListIndex = -1;
    wxString m_paramListName;
};

/// The decimals, 0..7, that the value needs; 0 for a negative one.
[[nodiscard]] int significantDecimals(float value);

[[nodiscard]] inline double rawToPhysical(const eLogChannel& channel, double raw)
{
    return channel.scaling().toPhysical(raw);
}

[[nodiscard]] inline double rawDeltaToPhysical(const eLogChannel& channel, double rawDifference)
{
    return rawToPhysical(channel, rawDifference) - rawToPhysical(channel, 0.0);
}

/// Truncates towards zero, where the member of this name rounds.
[[nodiscard]] inline int physicalToRaw(const eLogChannel& channel, double value)
{
    return truncateToInt(channel.scaling().toRaw(value));
}

inline const eDeviceEntry* eLogChannel::scalingEntry() const
{
    const eDeviceEntry* entry = useDeviceScaling ? theDeviceEntries.find(deviceLink) : nullptr;
    return entry && entry->hasScaling ? entry : nullptr;
}

inline eScaling eLogChannel::scaling() const
{
    if (const eDeviceEntry* entry = scalingEntry())
        return {entry->multiplier != 0.0F ? entry->multiplier : 1.0, 1.0, entry->offset};
    return m_scaling;
}

inline eUnitId eLogChannel::unitId() const
{
    const eDeviceEntry* entry = scalingEntry();
    return entry ? eUnitId{entry->quantity, static_cast<std::uint8_t>(entry->unit)} : m_unit;
}

inline int eLogChannel::paramListIndex() const
{
    const eDeviceEntry* entry = scalingEntry();
    return entry && entry->quantity == kEnumerationQuantity ? entry->unit : m_paramListIndex;
}

inline eStorageType eLogChannel::rawType() const
{
    const eDeviceEntry* entry = theDeviceEntries.version20() ? theDeviceEntries.find(deviceLink) : nullptr;
    return entry && entry->rawType != eStorageType::None ? entry->rawType : storageType;
}

/// A sample's bits in hexadecimal: of a one- or two-byte sample only its own bits, so that a signed sample of
/// -128 is "0x80" and not "0xFFFFFF80"; with at least `leastDigits` digits.
[[nodiscard]] wxString hexadecimalSampleText(int number, int sampleBytes, int leastDigits);
