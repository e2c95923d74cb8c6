#include "Engine/Export/ExportConfig.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Xml.h"

namespace {

constexpr const char* kUnknownFrequency = "Unknown freq\n";

void readProperties(const wxXmlNode& node, eExportConfig& config)
{
    config.columnSeparator = node.GetAttribute("columnSeparator", eExportConfig().columnSeparator);
    config.decimalSeparator = node.GetAttribute("decimalSeparator");
    config.interpolate = xmlBoolAttribute(&node, "interpolate", false);
    config.allChannels = xmlBoolAttribute(&node, "allChannels", false);

    const wxString frequency = node.GetAttribute("frequency");
    if (frequency.empty())
        return;
    int hertz = 0;
    config.frequency = parseInt(frequency, hertz) ? frequencyIndexFromHz(hertz) : kNoFrequency;
    if (config.frequency == kNoFrequency)
        debugTrace(kUnknownFrequency);
}

}  // namespace

std::optional<eExportConfig> readExportConfig(const wxString& path)
{
    const eXmlRoot root = loadXmlFile(path);
    if (!root)
        return std::nullopt;

    eExportConfig config;
    for (const wxXmlNode* node : xmlChildren(root.get())) {
        if (node->GetName() == "properties")
            readProperties(*node, config);
        else if (node->GetName() == "mathFile")
            config.mathFilePath = node->GetAttribute("path");
        else if (node->GetName() == "channel" && !node->GetAttribute("id").empty())
            config.channels.push_back(node->GetAttribute("id"));
    }
    return config;
}

void showExportConfigError(const wxString& path)
{
    showError(formatText("Export configuration '%s' could not be loaded.", path));
}

bool writeExportConfig(const eExportConfig& config, const wxString& path)
{
    const wxString frequency = frequencyText(config.frequency);
    if (frequency.empty())
        debugTrace(kUnknownFrequency);

    const eXmlRoot root = makeXmlRoot("export");
    wxXmlNode& properties = addXmlChild(*root, "properties");
    setXmlAttribute(properties, "columnSeparator", config.columnSeparator);
    setXmlAttribute(properties, "decimalSeparator", config.decimalSeparator);
    setXmlBoolAttribute(properties, "interpolate", config.interpolate);
    setXmlAttribute(properties, "frequency", frequency);
    setXmlBoolAttribute(properties, "allChannels", config.allChannels);
    setXmlAttribute(addXmlChild(*root, "mathFile"), "path", config.mathFilePath);
    for (const wxString& channel : config.channels)
        setXmlAttribute(addXmlChild(*root, "channel"), "id", channel);
    return saveXmlFile(*root, path);
}
