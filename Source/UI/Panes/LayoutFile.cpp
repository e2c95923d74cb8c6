// The layout file: the desktops, the graph log's tabs, the simulator values and the custom channel groups.
#include "Engine/Base/FileBatch.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Xml.h"
#include "Engine/Graph/GraphLogXml.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/DesktopsXml.h"
#include "UI/Panes/GridSplitterWindow.h"

#include <string_view>

#include <wx/utils.h>

namespace {

using eSimulatorValues = std::map<wxString, wxString>;
using eCustomGroups = decltype(eChildrenManager::customGroupChannels);

void writeSimulatorValues(wxXmlNode& element, const eSimulatorValues& values)
{
    for (const auto& [id, value] : values) {
        wxXmlNode& channel = addXmlChild(element, "channel");
        setXmlAttribute(channel, "id", id);
        setXmlAttribute(channel, "value", value);
    }
}

eSimulatorValues readSimulatorValues(const wxXmlNode* element)
{
    eSimulatorValues values;
    for (const wxXmlNode* channel : xmlChildren(element, "channel")) {
        const wxString id = channel->GetAttribute("id");
        const wxString value = channel->GetAttribute("value");
        if (!id.empty() && !value.empty())
            values[id] = value;
    }
    return values;
}

void writeCustomGroups(wxXmlNode& element, const eCustomGroups& groups)
{
    for (const std::vector<eChannelRef>& group : groups) {
        wxXmlNode& groupElement = addXmlChild(element, "customLogGroupWindow");
        for (const eChannelRef& channel : group)
            setXmlAttribute(addXmlChild(groupElement, "item"), "id", channel.name);
    }
}

/// A group that the element lacks keeps its channels.
void readCustomGroups(const wxXmlNode* element, eCustomGroups& groups)
{
    const std::vector<wxXmlNode*> groupElements = xmlChildren(element, "customLogGroupWindow");
    for (std::size_t index = 0; index < std::min(groups.size(), groupElements.size()); ++index) {
        groups[index].clear();
        for (const wxXmlNode* item : xmlChildren(groupElements[index], "item")) {
            const wxString id = item->GetAttribute("id");
            if (id.find_first_of("0123456789") != 0)
                groups[index].push_back({.name = id});
        }
    }
}

/// The layout as written, without what only follows the screen and the user's looking: the sizes in pixels of the
/// desktops and their nodes ("w", "h"), which follow the screen that showed them last (the user's arrangement is in the
/// proportions, "p"), which desktop was in front ("active"), and the graph log's tab in front and its zoom. An
/// attribute's value cannot hold a quote, so only attributes match.
std::string withoutViewState(eByteSpan layout)
{
    // By hand rather than by a regular expression, whose matcher recurses once a character of a long value.
    const auto attributeLength = [](std::string_view text) -> std::size_t {
        if (text.starts_with("w=\"") || text.starts_with("h=\"")) {
            std::size_t at = text.size() > 3 && text[3] == '-' ? 4 : 3;
            const std::size_t digits = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9')
                ++at;
            return at > digits && at < text.size() && text[at] == '"' ? at + 1 : 0;
        }
        if (text.starts_with("active=\"1\""))
            return std::string_view("active=\"1\"").size();
        for (const std::string_view name : {"s.activeTab=\"", "s.zoom=\""}) {
            const std::size_t end = text.starts_with(name) ? text.find('"', name.size()) : text.npos;
            if (end != text.npos)
                return end + 1;
        }
        return 0;
    };
    const std::string_view text = asText(layout);
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = text[at] == ' ' ? attributeLength(text.substr(at + 1)) : 0;
        if (length > 0)
            at += 1 + length;
        else
            kept += text[at++];
    }
    return kept;
}

}  // namespace

std::optional<eBytes> eChildrenManager::layoutBytes()
{
    // Without the window, a file without desktops would take the place of the user's.
    if (!theContainerWindow)
        return std::nullopt;
    theContainerWindow->leaveFullSizeMode();
    theContainerWindow->grid().saveCurrentDesktopSettings();

    const eXmlRoot root = makeXmlRoot("layout");
    setXmlAttribute(*root, "version", "2.1");
    writeDesktops(addXmlChild(*root, "desktops"), theContainerWindow->grid());
    writeGraphLog(addXmlChild(*root, "graphLog"), graphLists, theGraphDisplay);
    writeSimulatorValues(addXmlChild(*root, "channelSimulator"), channelSimulatorValues);
    writeCustomGroups(addXmlChild(*root, "customLogGroupWindows"), customGroupChannels);
    return xmlToBytes(*root);
}

bool eChildrenManager::saveLayout(const wxString& path)
{
    const std::optional<eBytes> bytes = layoutBytes();
    return bytes && tryWriteWholeFile(path, *bytes);
}

bool eChildrenManager::saveLayout(eFileBatch& files, const wxString& path)
{
    const std::optional<eBytes> bytes = layoutBytes();
    return bytes && files.write(path, *bytes);
}

bool eChildrenManager::layoutFileHolds(const wxString& path)
{
    // A file many times longer than the layout is another one, and is not read whole to learn that.
    constexpr std::int64_t kLongerViewState = 1 << 20;
    const std::optional<eBytes> bytes = layoutBytes();
    const std::optional<eFileStamp> stamp = fileStamp(path);
    if (!bytes || !stamp || stamp->size > 4 * std::ssize(*bytes) + kLongerViewState)
        return false;
    const std::optional<eBytes> held = tryReadWholeFile(path);
    return held && withoutViewState(*bytes) == withoutViewState(*held);
}

bool eChildrenManager::loadLayout(const wxString& path, bool showErrors)
{
    if (!theContainerWindow)
        return false;
    theContainerWindow->leaveFullSizeMode();
    const eXmlRoot root = loadXmlFile(path);
    const wxXmlNode* desktops = findXmlChild(root.get(), "desktops");
    if (!desktops) {
        if (showErrors) {
            showMessageBox(formatText(
                root ? "Desktops template '%s' is corrupted." : "Failed to load desktops template '%s'.", path));
        }
        return false;
    }

    // The old panes go before the tabs and groups that they show, and the new ones come after.
    const wxBusyCursor busy;
    theContainerWindow->removeAllDesktops();
    readCustomGroups(findXmlChild(root.get(), "customLogGroupWindows"), customGroupChannels);
    const wxXmlNode* graphLog = findXmlChild(root.get(), "graphLog");
    graphLists = readGraphTabs(graphLog);
    if (graphLog)
        theGraphDisplay = readGraphDisplay(*graphLog);
    resolveLoadedReferences();
    channelSimulatorValues = readSimulatorValues(findXmlChild(root.get(), "channelSimulator"));
    loadDesktops(*desktops, *theContainerWindow);
    return true;
}
