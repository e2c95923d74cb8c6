#include "Engine/Formats/ZorDescription.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Xml.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/Dictionary/DictionaryRefusal.h"
#include "Platform/Paths.h"

namespace {

constexpr const char* kPercent7 = "percent7";

eStorageType storageTypeNamed(const wxString& name)
{
    constexpr std::pair<const char*, eStorageType> kStorages[] = {
        {kPercent7, eStorageType::U8}, {"ubyte", eStorageType::U8},  {"sbyte", eStorageType::S8},
        {"word", eStorageType::U16},   {"sword", eStorageType::S16},
    };
    for (const auto& [storageName, type] : kStorages)
        if (name == storageName)
            return type;
    showWarning("Unknown ZOR log channel type '%s'.", name);
    return eStorageType::U8;
}

int decimalAttribute(const wxXmlNode& symbol, const wxString& name, int fallback)
{
    int value = 0;
    return parseInt(symbol.GetAttribute(name), value) ? value : fallback;
}

void readScaling(eLogChannel& channel, const wxXmlNode& symbol, eZorModel model)
{
    const double factor = xmlIntAttribute(&symbol, "divider", 1);
    const double divider = std::max(factor, 1.0);
    const double offset = xmlDoubleAttribute(&symbol, "offset", 0.0);
    channel.setScaling(std::max(-factor, 1.0), divider, model == eZorModel::NovaV3 ? offset / divider : offset);
    channel.decimals = decimalAttribute(symbol, "precision", 0);

    const wxString unit = symbol.GetAttribute("unit");
    channel.setUnitByText(unit == "C" ? fromUtf8("°C") : unit);
}

void readGauge(eLogChannel& channel, const wxXmlNode& symbol)
{
    channel.setRanges(xmlDoubleAttribute(&symbol, "gaugeMin", 0.0),
                      stringToFiniteDouble(symbol.GetAttribute("gaugeMax", "1"), 100.0));
    channel.gaugeTick = static_cast<float>(xmlDoubleAttribute(&symbol, "tick", 100.0));
    channel.gaugeDiv = decimalAttribute(symbol, "gaugeDiv", 1);
}

void readStorage(eZorVariable& variable, const wxXmlNode& symbol, eZorModel model)
{
    const wxString storage = symbol.GetAttribute("storage", "unknown storage");
    const wxString storageName = storage.BeforeFirst(':');
    variable.channel.storageType = storageTypeNamed(storageName);

    eZorFrameChannel& place = variable.place;
    place.isByte = variable.channel.sampleBytes() == 1;
    place.isSigned = isSignedStorage(variable.channel.storageType);
    place.isPercent7 = storageName == kPercent7;
    place.count = static_cast<std::uint16_t>(decimalAttribute(symbol, "logFreqMult", 1));
    if (storage.Contains(":"))
        place.bitWidth = static_cast<std::uint8_t>(stringToInt(storage.AfterFirst(':'), 8));
    else if (model != eZorModel::NovaV3)
        place.bitWidth = place.elementBits();
}

eZorVariable readVariable(const wxXmlNode& symbol, eZorModel model)
{
    eZorVariable variable;
    eLogChannel& channel = variable.channel;
    channel.name = symbol.GetAttribute("name", "undefined variable");
    const wxString userName = symbol.GetAttribute("userName");
    channel.displayName = channel.longName = userName.empty() ? channel.name : userName;
    channel.sequence = xmlIntAttribute(&symbol, "priority", 255);
    readStorage(variable, symbol, model);
    readScaling(channel, symbol, model);
    readGauge(channel, symbol);
    return variable;
}

/// Packs variables without alignment. Consecutive bit fields of one size share a unit, from its lowest bit up, for as
/// long as it has room.
class eRecordLayout {
public:
    void add(eZorFrameChannel& place)
    {
        // Descriptions count both sizes in one byte.
        const int size = static_cast<std::uint8_t>(place.elementBytes() * place.count);
        const int unitBits = place.bitWidth > 0 ? static_cast<std::uint8_t>(size * 8) : 0;
        if (unitBits != m_unitBits || place.bitWidth == 0 || place.bitWidth > m_unitBits - m_usedBits) {
            m_position += m_unitBits / 8;
            m_unitBits = unitBits;
            m_usedBits = 0;
        }
        place.offset = m_position;
        place.bitShift = m_usedBits;
        m_usedBits += place.bitWidth;
        if (place.bitWidth == 0)
            m_position += size;
    }

private:
    int m_position = 0;
    int m_unitBits = 0;
    int m_usedBits = 0;
};

bool fitsFrame(const eZorFrameChannel& place)
{
    return place.offset + place.count * place.elementBytes() <= static_cast<int>(kZorFrameSize) &&
           place.bitShift + place.bitWidth <= place.elementBits();
}

}  // namespace

wxString zorDescriptionPath(eZorModel model)
{
    constexpr const char* kFolders[] = {"ZOR", "ZOR_NOVA", "ZOR_NOVA_V3"};
    return joinPath(joinPath(dataPath("Xml"), kFolders[static_cast<int>(model)]), "log.xml");
}

std::optional<eZorDescription> readZorDescription(const wxXmlNode& root, eZorModel model)
{
    const std::vector<wxXmlNode*> frameData = xmlChildren(&root, "frameData");
    if (frameData.empty())
        return std::nullopt;

    const std::vector<wxXmlNode*> symbols = xmlChildren(findXmlChild(frameData.back(), "variables"), "symbol");
    // Each variable takes a slot of the registry, which would end the program when it is full; a description of more
    // variables than slots is not read at all.
    if (const std::size_t slots = symbols.size() + kStandardChannelCount + kLoggerChannelCount;
        slots > kFirstMathSlot) {
        showWarningText(tooManyChannelsText(clampToInt(static_cast<std::int64_t>(slots)), kFirstMathSlot));
        return std::nullopt;
    }
    eZorDescription description;
    eRecordLayout layout;
    eArray<wxString> misfits;
    for (const wxXmlNode* symbol : symbols) {
        eZorVariable& variable = description.emplace_back(readVariable(*symbol, model));
        layout.add(variable.place);
        if (!fitsFrame(variable.place)) {
            variable.place.count = 0;
            misfits.push_back(variable.channel.name);
        }
    }
    const auto bytes = static_cast<int>(std::ranges::count_if(
        description, [](const eZorVariable& variable) { return variable.channel.sampleBytes() == 1; }));
    if (const int slots = deviceTableSlots(bytes, std::ssize(description) - bytes); slots > kFirstMathSlot) {
        showWarningText(tooManyChannelsText(slots, kFirstMathSlot));
        return std::nullopt;
    }
    if (!misfits.empty())
        showWarning("These ZOR log channels do not fit the record and get no samples: %s.", joinStrings(misfits, ", "));
    return description;
}

std::optional<eZorDescription> loadZorDescription(eZorModel model)
{
    const eXmlRoot root = loadXmlFile(zorDescriptionPath(model));
    return root ? readZorDescription(*root, model) : std::nullopt;
}

std::vector<eZorFrameChannel> publishZorDescription(const eZorDescription& description)
{
    eChannelGroup group;
    group.setIcon("category_ecu");
    for (const eZorVariable& variable : description)
        group.addChannel(variable.channel);

    theLogMap.clear();
    theLogMap.addStandardChannels();
    const int groupIndex = theLogMap.addGroup(std::move(group));
    theLogMap.finishLoading();

    // By position, because names need not be unique.
    int nextByteSlot = theLogMap.group(groupIndex).startOffsets.get(eStorageClass::Bits8);
    int nextWordSlot = theLogMap.end32();
    std::vector<eZorFrameChannel> places;
    for (const eZorVariable& variable : description)
        places.emplace_back(variable.place).slot = variable.place.isByte ? nextByteSlot++ : nextWordSlot++;
    return places;
}
