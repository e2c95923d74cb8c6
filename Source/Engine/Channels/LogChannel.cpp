#include "Engine/Channels/LogChannel.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Channels/LogMap.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

constexpr const char* kPlaceholderGroup = "placeholder";
constexpr int kPlaceholderColour = 2;
constexpr float kPlaceholderRedline = 50.0F;

constexpr int kMaxDecimals = 7;

/// Each threshold that the raw steps per unit exceed adds a decimal to the first. They sit just above the powers
/// of ten, so that exactly a million steps need six decimals and not seven.
int decimalsForSteps(double stepsPerUnit)
{
    constexpr double kThresholds[] = {10.000001, 100.00001, 1000.0001, 10000.001, 100000.01, 1000000.1};
    return 1 + static_cast<int>(std::ranges::count_if(kThresholds, [&](double limit) { return stepsPerUnit > limit; }));
}

double stepsPerUnit(const eScaling& scaling)
{
    return scaling.divider / scaling.multiplier;
}

/// The digits that "0x%02X", "0x%04X" or "0x%08X" give a sample of that many bytes.
int hexadecimalDigits(int sampleBytes)
{
    switch (sampleBytes) {
    case 1: return 2;
    case 2: return 4;
    default: return 8;
    }
}

eLogChannel unnumberedPlaceholder()
{
    eLogChannel channel;
    channel.name = "placeholder#";
    channel.groupName = kPlaceholderGroup;
    channel.colourIndex = kPlaceholderColour;
    channel.redline = kPlaceholderRedline;
    channel.alarmCondition = eAlarmCondition::None;
    return channel;
}

}  // namespace

int significantDecimals(float value)
{
    if (const double real = value; !(real > 1e-7 && real < 1e7))
        return 0;
    // The decimals of the shortest text that reads back as this float, so 0.005 needs 3 and not the 7 that the
    // digits of its binary neighbour 0.0049999998... would ask for.
    std::array<char, 64> buffer;
    const char* end = std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed).ptr;
    const char* point = std::find(static_cast<const char*>(buffer.data()), end, '.');
    return std::clamp(static_cast<int>(end - point) - 1, 0, kMaxDecimals);
}

void eLogChannel::init(const wxString& caption, const wxString& identifier, const wxString& unitText,
                       const wxString& typeText, std::uint16_t rawMultiplier, std::uint16_t rawDivider,
                       int shownDecimals, bool defaultRange)
{
    name = shortName = identifier;
    displayName = longName = caption;
    setTypeByText(typeText);
    setScaling(rawMultiplier, rawDivider, m_scaling.offset);

    const auto wholeValue = [this](std::int64_t raw) {
        return std::trunc(static_cast<double>(raw) * m_scaling.multiplier / m_scaling.divider);
    };
    const eRawLimits limits = storageLimits(storageType);
    setRanges(wholeValue(limits.min), wholeValue(limits.max));
    if (defaultRange) {
        fixedMin = 0.0F;
        fixedMax = 1.0F;
    } else {
        clearFixedRange();
    }

    decimals = shownDecimals;
    alarmEnabled = false;
    setUnitByText(unitText);
}

eLogChannel eLogChannel::placeholder(int slot)
{
    eLogChannel channel;
    channel.makePlaceholder(slot);
    return channel;
}

void eLogChannel::makePlaceholder(int slot)
{
    static const eLogChannel unnumbered = unnumberedPlaceholder();
    *this = unnumbered;
    for (const char digit : std::to_string(slot))
        name += static_cast<wchar_t>(digit);
    shortName = displayName = name;
}

bool eLogChannel::isPlaceholder() const
{
    static const wxString prefix = kPlaceholderGroup;
    return groupName.StartsWith(prefix);
}

bool eLogChannel::hasName() const
{
    return deviceLink == kNoDeviceLink || !theDeviceEntries.at(deviceLink).displayName.empty();
}

wxString eLogChannel::longNameWithoutGroup() const
{
    return groupName.empty() ? longName : longName.Mid(groupName.length() + 1);
}

void eLogChannel::setArrayCount(std::uint16_t count)
{
    arrayCount = count;
    isEmptyArray = count == 0;
}

void eLogChannel::setScaling(double newMultiplier, double newDivider, double newOffset)
{
    m_scaling = {newMultiplier != 0.0 ? newMultiplier : 1.0, newDivider != 0.0 ? newDivider : 1.0, newOffset};
}

void eLogChannel::setRanges(double low, double high)
{
    gaugeMin = definedMin = low;
    gaugeMax = definedMax = high;
    rangeMin = static_cast<float>(low);
    rangeMax = static_cast<float>(high);
}

void eLogChannel::clearFixedRange()
{
    fixedMin = std::numeric_limits<float>::max();
    fixedMax = -fixedMin;
}

int eLogChannel::displayDecimals() const
{
    if (decimals != 0)
        return std::clamp(decimals, 0, kMaxDecimals);
    const eScaling effective = scaling();
    const double steps = stepsPerUnit(effective);
    if (steps == 1.0 && effective.offset == 0.0)
        return 0;
    // A falling scale needs the decimals of a rising one as fine, and a negative offset those of its size.
    return std::max(decimalsForSteps(std::abs(steps)),
                    significantDecimals(static_cast<float>(std::abs(effective.offset))));
}

int eLogChannel::decimalsFromDivider() const
{
    if (decimals != 0)
        return decimals;
    constexpr double kThresholds[] = {1e2, 1e3, 1e4, 1e5, 1e6};
    return 1 +
           static_cast<int>(std::ranges::count_if(kThresholds, [this](double limit) { return divider() >= limit; }));
}

wxString eLogChannel::formatValue(double value) const
{
    const eScaling effective = scaling();
    const bool isIntegral = stepsPerUnit(effective) == 1.0 && effective.offset == std::trunc(effective.offset);
    // A mean of samples is rounded as a reader rounds it, not cut towards zero.
    if (!isIntegral)
        return formatRounded(value, std::max(displayDecimals(), 1));
    if (format != kHexadecimalFormat)
        return formatRounded(value, 0);
    return hexadecimalSampleText(truncateToInt(value), sampleBytes(), hexadecimalDigits(sampleBytes()));
}

void eLogChannel::setUnitByText(const wxString& unitText)
{
    m_unit = theUnitRegistry.findUnitNormalised(unitText);
}

bool eLogChannel::unitConversionTo(const wxString& unitText, double& factor, double& shift) const
{
    return theUnitRegistry.conversionFactors(factor, shift, unitId(), theUnitRegistry.findUnit(unitText));
}

double eLogChannel::convertToUnit(double value, const wxString& unitText) const
{
    return theUnitRegistry.convert(value, unitId(), theUnitRegistry.findUnit(unitText));
}

void eLogChannel::setParamList(int index, const wxString& listName)
{
    m_paramListIndex = index;
    m_paramListName = listName;
}

const eParamList* eLogChannel::paramList() const
{
    const std::vector<eParamList>& lists = theLogMap.paramLists();
    const int index = paramListIndex();
    return index >= 0 && index < std::ssize(lists) ? &lists[index] : nullptr;
}

const eParamList* eLogChannel::bitfieldList() const
{
    const eParamList* list = paramList();
    return list && list->isBitfield ? list : nullptr;
}

eChannelDisplaySettings eLogChannel::displaySettings() const
{
    return {.gaugeMin = gaugeMin,
            .gaugeMax = gaugeMax,
            .alarmValue = alarmValue,
            .redline = redline,
            .alarmCondition = alarmCondition,
            .alarmEnabled = alarmEnabled,
            .colourIndex = colourIndex,
            .filterSamples = filterSamples};
}

void eLogChannel::setDisplaySettings(const eChannelDisplaySettings& settings)
{
    gaugeMin = settings.gaugeMin;
    gaugeMax = settings.gaugeMax;
    alarmValue = settings.alarmValue;
    redline = settings.redline;
    alarmCondition = settings.alarmCondition;
    alarmEnabled = settings.alarmEnabled;
    colourIndex = settings.colourIndex;
    filterSamples = settings.filterSamples;
}

wxString hexadecimalSampleText(int number, int sampleBytes, int leastDigits)
{
    auto bits = static_cast<std::uint32_t>(number);
    if (sampleBytes == 1 || sampleBytes == 2)
        bits &= (1U << (8 * sampleBytes)) - 1;
    return wxString::Format("0x%0*X", leastDigits, bits);
}
