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
#include "UI/Panes/LayoutViewState.h"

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
