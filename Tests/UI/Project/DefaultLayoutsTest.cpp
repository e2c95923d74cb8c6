#include "Engine/Base/Trace.h"
#include "Engine/Channels/AliasLookup.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Project/EngineSetup.h"
#include "Engine/Project/OpenLog.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Store/ChannelRef.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Paths.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/GridSplitterWindow.h"
#include "UI/Panes/PaneFactory.h"
#include "UI/Project/DesktopStorage.h"

#include <set>
#include <utility>

namespace {

/// The reader drops unknown panes and keeps unknown channels without a word.
void expectKnownNames(const wxXmlNode* node)
{
    if (node->GetName() == "window")
        EXPECT_TRUE(findPaneKind(node->GetAttribute("type"))) << node->GetAttribute("type");
    for (const wxXmlAttribute* attribute = node->GetAttributes(); attribute; attribute = attribute->GetNext()) {
        if (attribute->GetName() != "id" && !attribute->GetValue().StartsWith("@"))
            continue;
        const eChannelId id = eChannelRef::fromName(attribute->GetValue()).id;
        EXPECT_TRUE(id == theLogMap.cachedIds().timeSlip || theLogStore.samplesOf(id)) << attribute->GetValue();
    }
    for (const wxXmlNode* child : xmlChildren(node))
        expectKnownNames(child);
}

void expectAColourForEachChannelOfATab(const wxXmlNode* graphLog)
{
    for (const wxXmlNode* tab : xmlChildren(graphLog, "tab")) {
        std::set<int> colours;
        for (const wxXmlNode* group : xmlChildren(tab)) {
            for (const wxXmlNode* axis : xmlChildren(group)) {
                const wxString name = findXmlChild(axis, "graph")->GetAttribute("id");
                const eChannelId id = resolveAlias(eChannelRef::fromName(name).id);
                EXPECT_TRUE(colours.insert(theLogMap.channel(id).colourIndex).second) << name;
            }
        }
    }
}

}  // namespace

TEST(DefaultLayouts, NameOnlyPanesThatExistAndChannelsThatTheDemoHas)
{
    startEngine();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Desktops");
    const auto* desktops = new eContainerWindow(frame);
    installProjectWindows();
    ASSERT_TRUE(theProjectManager.loadProject(dataPath("Demo/Demo.tmproject")));
    EXPECT_EQ(logNamesText(), "Practice.vdxlog, Qualifying.vdxlog");
    EXPECT_TRUE(theLogStore.samplesOf(findChannelByName("math.combinedG")));
    EXPECT_EQ(desktops->grid().desktops().size(), 4U);
    EXPECT_EQ(theChildrenManager.layoutPath, dataPath("Demo/Demo.tmlayout"));

    for (int type = 0; type <= static_cast<int>(eProjectType::None); ++type) {
        const wxString path = defaultLayoutPaths(static_cast<eProjectType>(type)).back();
        ASSERT_TRUE(theChildrenManager.loadLayout(path, true)) << path;
        const eXmlRoot root = loadXmlFile(path);
        expectKnownNames(root.get());
        expectAColourForEachChannelOfATab(findXmlChild(root.get(), "graphLog"));
    }
    EXPECT_THAT(sandbox().user.messages, testing::IsEmpty());
}

TEST(DefaultLayouts, AProjectLayoutThatCannotBeReadIsReportedAndTheDefaultTakesItsPlace)
{
    startEngine();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Desktops");
    const auto* desktops = new eContainerWindow(frame);
    installProjectWindows();
    ASSERT_TRUE(theChildrenManager.loadLayout(defaultLayoutPaths(eProjectType::Circuit).back(), true));
    const std::size_t defaultDesktops = desktops->grid().desktops().size();

    const struct {
        std::string_view layout;
        const char* message;
    } cases[] = {
        {R"(<layout version="2.1"><desktops><desk)", "Failed to load desktops template '%s'."},
        {R"(<layout version="2.1"/>)", "Desktops template '%s' is corrupted."},
    };
    for (const auto& each : cases) {
        const wxString project = sandbox().write("Spa/Spa.tmproject", R"(<project version="1" type="Circuit"/>)");
        const wxString layout = sandbox().write("Spa/Spa.tmlayout", each.layout);
        theChildrenManager.loadLayout(dataPath("Xml/MAX/programDefaultDyno.tmlayout"), true);

        ASSERT_TRUE(theProjectManager.loadProject(project)) << each.layout;
        EXPECT_THAT(std::exchange(sandbox().user.messages, {}), testing::ElementsAre(formatText(each.message, layout)));
        EXPECT_EQ(desktops->grid().desktops().size(), defaultDesktops);
        EXPECT_EQ(fileContent(layout), each.layout);
    }
}
