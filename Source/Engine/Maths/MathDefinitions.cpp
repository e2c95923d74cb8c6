#include "Engine/Maths/MathDefinitions.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Maths/DefinitionList.h"

namespace {

constexpr const char* kRootName = "math";
constexpr const char* kVersion = "1";

/// In the order of `eMathKind`.
constexpr std::array kKindTexts = {"group", "channel", "constant", "alias", "report"};

template <typename Enumeration, typename Texts>
Enumeration readWord(const wxXmlNode* node, const wxString& name, const Texts& texts, Enumeration fallback)
{
    const wxString text = xmlTextAttribute(node, name);
    const int index = positionWhere(texts, [&](const char* word) { return equalsIgnoringCase(text, word); });
    return index < 0 ? fallback : static_cast<Enumeration>(index);
}

/// Leaves the value as it is unless the attribute is a number within the limits.
template <typename Value>
void readWithin(const wxXmlNode* node, const wxString& name, Value& value, Value lowest, Value highest)
{
    const int number = xmlIntAttribute(node, name, static_cast<int>(value));
    if (number >= static_cast<int>(lowest) && number <= static_cast<int>(highest))
        value = static_cast<Value>(number);
}

void readFloat(const wxXmlNode* node, const wxString& name, float& value)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    value = static_cast<float>(std::clamp(xmlDoubleAttribute(node, name, value), -kLargest, kLargest));
}

void read(const wxXmlNode* node, eChannelDisplaySettings& display)
{
    display.gaugeMin = xmlDoubleAttribute(node, "gaugeMin", display.gaugeMin);
    display.gaugeMax = xmlDoubleAttribute(node, "gaugeMax", display.gaugeMax);
    readFloat(node, "redline", display.redline);
    readFloat(node, "alarm", display.alarmValue);
    readWithin(node, "alarmCondition", display.alarmCondition, eAlarmCondition::None, eAlarmCondition::Lower);
    display.alarmEnabled = xmlBoolAttribute(node, "alarmEnabled", display.alarmEnabled);
    readWithin(node, "colourIndex", display.colourIndex, 0, std::numeric_limits<int>::max());
    readWithin<std::uint16_t>(node, "filterSamples", display.filterSamples, 0,
                              std::numeric_limits<std::uint16_t>::max());
}

void write(wxXmlNode& node, const eChannelDisplaySettings& display)
{
    setXmlAttribute(node, "gaugeMin", exactDoubleToString(display.gaugeMin));
    setXmlAttribute(node, "gaugeMax", exactDoubleToString(display.gaugeMax));
    setXmlDoubleAttribute(node, "redline", display.redline);
    setXmlDoubleAttribute(node, "alarm", display.alarmValue);
    setXmlIntAttribute(node, "alarmCondition", static_cast<int>(display.alarmCondition));
    setXmlBoolAttribute(node, "alarmEnabled", display.alarmEnabled);
    setXmlIntAttribute(node, "colourIndex", display.colourIndex);
    setXmlIntAttribute(node, "filterSamples", display.filterSamples);
}

void read(const wxXmlNode* node, eMathChannel& channel)
{
    channel.expression = xmlTextAttribute(node, "expression");
    if (const int index = frequencyIndexFromHz(xmlIntAttribute(node, "frequency", 0)); index != kNoFrequency)
        channel.frequencyIndex = index;
    channel.unit = xmlTextAttribute(node, "unit");
    readWithin(node, "decimals", channel.decimals, kAutomaticDecimals, kMaxMathDecimals);
    channel.description = xmlTextAttribute(node, "description");
    read(node, channel.display);
}

void write(wxXmlNode& node, const eMathChannel& channel)
{
    setXmlAttribute(node, "expression", channel.expression);
    setXmlAttribute(node, "frequency", frequencyText(channel.frequencyIndex));
    setXmlAttribute(node, "unit", channel.unit);
    setXmlIntAttribute(node, "decimals", channel.decimals);
    setXmlAttribute(node, "description", channel.description);
    write(node, channel.display);
}

void read(const wxXmlNode* node, eMathConstant& constant)
{
    constant.value = xmlDoubleAttribute(node, "value", constant.value);
    constant.unit = xmlTextAttribute(node, "unit");
}

void write(wxXmlNode& node, const eMathConstant& constant)
{
    setXmlAttribute(node, "value", exactDoubleToString(constant.value));
    setXmlAttribute(node, "unit", constant.unit);
}

void read(const wxXmlNode* node, eAlias& alias)
{
    const std::vector<wxXmlNode*> children = xmlChildren(node, "channel");
    for (std::size_t i = 0; i < std::min(children.size(), alias.channels.size()); ++i)
        alias.channels[i] = xmlTextAttribute(children[i], "name");
}

void write(wxXmlNode& node, const eAlias& alias)
{
    // Empty ones too, so that each name comes back in its own field.
    for (const wxString& name : alias.channels)
        setXmlAttribute(addXmlChild(node, "channel"), "name", name);
}

void read(const wxXmlNode* node, eGroupDefinition& group)
{
    for (const wxXmlNode* child : xmlChildren(node, "member"))
        group.members.push_back(
            {readWord(child, "kind", kKindTexts, eMathKind::Channel), xmlTextAttribute(child, "name")});
}

void write(wxXmlNode& node, const eGroupDefinition& group)
{
    for (const eGroupDefinition::Member& member : group.members) {
        wxXmlNode& child = addXmlChild(node, "member");
        setXmlAttribute(child, "kind", kKindTexts[static_cast<int>(member.kind)]);
        setXmlAttribute(child, "name", member.name);
    }
}

void read(const wxXmlNode* node, eReportCondition& condition)
{
    condition.channel = xmlTextAttribute(node, "channel");
    condition.comparison = readWord(node, "comparison", kComparisonTexts, condition.comparison);
    condition.value = xmlDoubleAttribute(node, "value", condition.value);
    condition.logicalOperator = readWord(node, "operator", kLogicalOperatorTexts, condition.logicalOperator);
}

void write(wxXmlNode& node, const eReportCondition& condition)
{
    setXmlAttribute(node, "channel", condition.channel);
    setXmlAttribute(node, "comparison", condition.comparisonText());
    setXmlAttribute(node, "value", exactDoubleToString(condition.value));
    setXmlAttribute(node, "operator", condition.operatorText());
}

void read(const wxXmlNode* node, eReport& report)
{
    readWithin(node, "severity", report.severity, eSeverity::Information, eSeverity::Error);
    readWithin(node, "threshold", report.threshold, 0, std::numeric_limits<int>::max());
    const std::vector<wxXmlNode*> children = xmlChildren(node, "condition");
    for (std::size_t i = 0; i < std::min(children.size(), report.conditions.size()); ++i)
        read(children[i], report.conditions[i]);
}

void write(wxXmlNode& node, const eReport& report)
{
    setXmlIntAttribute(node, "severity", static_cast<int>(report.severity));
    setXmlIntAttribute(node, "threshold", report.threshold);
    for (const eReportCondition& condition : report.conditions)
        write(addXmlChild(node, "condition"), condition);
}

/// Calls `visit` with the name of each block of the file, the name of its elements, and its list.
template <typename Definitions, typename Visitor>
void forEachBlock(Definitions& definitions, Visitor visit)
{
    visit("channels", "channel", definitions.channels);
    visit("constants", "constant", definitions.constants);
    visit("aliases", "alias", definitions.aliases);
    visit("groups", "group", definitions.groups);
    visit("reports", "report", definitions.reports);
}

}  // namespace

std::optional<eMathDefinitions> definitionsFromXml(const wxXmlNode* root)
{
    if (!root || root->GetName() != kRootName || root->GetAttribute("version", kVersion) != kVersion)
        return std::nullopt;

    eMathDefinitions definitions;
    forEachBlock(definitions, [root](const char* block, const char* element, auto& list) {
        for (const wxXmlNode* node : xmlChildren(findXmlChild(root, block), element)) {
            auto& definition = list.emplace_back();
            definition.name = xmlTextAttribute(node, "name");
            definition.isLocked = xmlBoolAttribute(node, "isLocked", false);
            read(node, definition);
        }
    });
    return definitions;
}

eXmlRoot definitionsToXml(const eMathDefinitions& definitions)
{
    eXmlRoot root = makeXmlRoot(kRootName);
    setXmlAttribute(*root, "version", kVersion);
    forEachBlock(definitions, [&root](const char* block, const char* element, const auto& list) {
        wxXmlNode& parent = addXmlChild(*root, block);
        for (const auto& definition : list) {
            wxXmlNode& node = addXmlChild(parent, element);
            setXmlAttribute(node, "name", definition.name);
            setXmlBoolAttribute(node, "isLocked", definition.isLocked);
            write(node, definition);
        }
    });
    return root;
}
