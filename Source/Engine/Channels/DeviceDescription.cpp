// Reads log.xml. A faulty entry is reported and taken all the same, so that list and bit positions stay as written.
#include "Engine/Channels/DeviceDescription.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Xml.h"
#include "Engine/Channels/LogMap.h"
#include "Platform/Paths.h"

namespace {

constexpr const char* kUnnamedItem = "undefined param";
constexpr const char* kUnnamedCounter = "undefined counter name";
constexpr const char* kUnnamedSymbol = "undefined symbol";

/// The items of the first list element of that name.
std::vector<wxXmlNode*> listItems(const wxXmlNode& parent, const wxString& list, const wxString& item)
{
    return xmlChildren(findXmlChild(&parent, list), item);
}

std::int32_t readItemColour(const wxXmlNode& node)
{
    const std::uint32_t rgba =
        parseColourText(node.GetAttribute("color"), static_cast<std::uint32_t>(kNoParamColour), true);
    return static_cast<std::int32_t>(wxUINT32_SWAP_ALWAYS(rgba));
}

eStorageType readBaseType(const wxXmlNode& node)
{
    const wxString text = node.GetAttribute("type", "u8");
    const eStorageType type = storageTypeFromText(text);
    if (type == eStorageType::U8 || type == eStorageType::U16)
        return type;
    showWarning("Unsupported enum basetype '%ls'.", text);
    return eStorageType::U8;
}

void inheritItems(eParamList& list, const wxString& baseName, const std::vector<eParamList>& earlierLists)
{
    const auto base = std::ranges::find(earlierLists, baseName, &eParamList::name);
    if (base == earlierLists.end()) {
        showWarning("Base paramlist '%s' for '%s' not found.", baseName, list.name);
        return;
    }
    list.defaultName = base->defaultName;
    list.items = base->items;
}

void readParamItem(eParamList& list, const wxXmlNode& node, eEntryRepeats& earlier)
{
    const wxString name = node.GetAttribute("name", kUnnamedItem);
    if (node.GetAttribute("value") == "default") {
        list.defaultName = name;
        list.defaultColour = readItemColour(node);
        return;
    }
    const int value = xmlIntAttribute(&node, "value", 0);
    // An item that repeats several before it is told once.
    switch (earlier.add(name, value)) {
    case eEntryRepeats::eRepeat::Name: showWarning("Paramlist '%s' has duplicated entry '%s'.", list.name, name); break;
    case eEntryRepeats::eRepeat::Value:
        showWarning("Paramlist '%s' has duplicated value '%i'.", list.name, value);
        break;
    case eEntryRepeats::eRepeat::None: break;
    }
    list.addItem(node.GetAttribute("id"), name, node.GetAttribute("short", name), value, readItemColour(node));
}

eParamList readParamList(const wxXmlNode& node, const std::vector<eParamList>& earlierLists)
{
    eParamList list;
    list.name = node.GetAttribute("name", "undefined paramlist name");
    list.exported = xmlBoolAttribute(&node, "export", true);
    list.isBitfield = xmlBoolAttribute(&node, "bitfield", false);
    list.baseType = readBaseType(node);
    if (const wxString base = node.GetAttribute("base"); !base.empty())
        inheritItems(list, base, earlierLists);
    eEntryRepeats earlier;
    for (const eParamItem& item : list.items)
        earlier.add(item.name, item.value);
    for (const wxXmlNode* item : xmlChildren(&node, "item"))
        readParamItem(list, *item, earlier);
    return list;
}

eLogCounter readCounter(const wxXmlNode& node)
{
    eLogCounter counter{node.GetAttribute("name", kUnnamedCounter)};
    eEntryRepeats earlier;
    for (const wxXmlNode* item : xmlChildren(&node, "item"))
        counter.addBit(item->GetAttribute("name", kUnnamedItem), xmlIntAttribute(item, "value", 0), earlier);
    return counter;
}

eLogHeaderVariable readHeaderVariable(const wxXmlNode& node)
{
    const auto divider = static_cast<std::int16_t>(xmlIntAttribute(&node, "divider", 1));
    return {node.GetAttribute("name", kUnnamedCounter), node.GetAttribute("type") == "u16",
            divider != 0 ? divider : std::int16_t{1}};
}

eLogPreset readPreset(const wxXmlNode& node)
{
    eLogPreset preset{node.GetAttribute("name", kUnnamedSymbol)};
    for (const wxXmlNode* symbol : xmlChildren(&node, "symbol"))
        preset.symbols.push_back(symbol->GetAttribute("name", kUnnamedSymbol));
    return preset;
}

}  // namespace

void eLogCounter::addBit(const wxString& bitName, int index, eEntryRepeats& earlier)
{
    const int bit = static_cast<std::uint8_t>(index);
    if (!isChannelBit(bit)) {
        showWarning("Counter '%s': bit index %i is out of range.", name, bit);
        bits.push_back({bitName, 0});
        // It is not checked itself, but those after it are checked against it as it is kept.
        earlier.add(bitName, 0);
        return;
    }
    // A bit that repeats several before it is told once.
    switch (earlier.add(bitName, bit)) {
    case eEntryRepeats::eRepeat::Name: showWarning("Counter '%s' has duplicated bit name '%s'.", name, bitName); break;
    case eEntryRepeats::eRepeat::Value: showWarning("Counter '%s' has duplicated bit index '%i'.", name, bit); break;
    case eEntryRepeats::eRepeat::None: break;
    }
    bits.push_back({bitName, static_cast<std::uint8_t>(bit)});
}

void eLogMap::loadProjectDef()
{
    debugTrace("===================\ntheLogMap.loadProjectDef:\n");
    preParseXMLFile(dataPath("Xml/MAX/log/log.xml"));
    finishLoading();
    debugTrace("===================\n\n");
}

void eLogMap::preParseXMLFile(const wxString& path)
{
    debugTrace("Start parsing log map\n");
    clear();
    const eXmlRoot root = loadXmlFile(path);
    if (!root)
        showFatalError(formatText("File '%s' could not be loaded.", path));

    if (const wxXmlNode* units = findXmlChild(root.get(), "units"))
        theUnitRegistry.parseXML(units);

    for (const wxXmlNode* frameData : xmlChildren(root.get(), "frameData")) {
        for (const wxXmlNode* node : listItems(*frameData, "paramlists", "paramlist"))
            addParamList(readParamList(*node, m_paramLists));
        addStandardChannels();
    }
    for (const wxXmlNode* header : xmlChildren(root.get(), "header")) {
        for (const wxXmlNode* node : listItems(*header, "counters", "counter"))
            m_counters.push_back(readCounter(*node));
        for (const wxXmlNode* node : listItems(*header, "variables", "variable"))
            m_headerVariables.push_back(readHeaderVariable(*node));
    }
    for (const wxXmlNode* presetList : xmlChildren(root.get(), "presets")) {
        for (const wxXmlNode* node : xmlChildren(presetList, "preset"))
            m_presets.push_back(readPreset(*node));
    }
}
