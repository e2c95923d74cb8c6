// Any bytes as a layout file: the graph log's tabs and display, every element's attributes as a pane's settings, and
// the text without its view state.

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Xml.h"
#include "Engine/Graph/GraphLogXml.h"
#include "UI/Panes/LayoutViewState.h"
#include "UI/Panes/PaneSettings.h"

#include <cmath>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

/// What a tab keeps when it is written and read again.
bool sameTabs(const std::vector<std::unique_ptr<eGraphTab>>& a, const std::vector<std::unique_ptr<eGraphTab>>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t tab = 0; tab < a.size(); ++tab) {
        if (a[tab]->name != b[tab]->name || a[tab]->graphCount() != b[tab]->graphCount())
            return false;
        for (int graph = 0; graph < a[tab]->graphCount(); ++graph) {
            if (a[tab]->graphs[graph].channelCount() != b[tab]->graphs[graph].channelCount())
                return false;
        }
    }
    return true;
}

void readGraphLog(const wxXmlNode* element)
{
    const std::vector<std::unique_ptr<eGraphTab>> tabs = readGraphTabs(element);
    check(!tabs.empty());
    for (const auto& tab : tabs) {
        for (const eGraph& graph : tab->graphs)
            check(graph.channelCount() > 0 && graph.height > 0 && std::isfinite(graph.height));
    }
    const eGraphDisplay display = element ? readGraphDisplay(*element) : eGraphDisplay{};
    check(display.lineWidth >= eGraphDisplay::kMinLineWidth && display.lineWidth <= eGraphDisplay::kMaxLineWidth);

    const eXmlRoot written = makeXmlRoot("graphLog");
    writeGraphLog(*written, tabs, display);
    const eXmlRoot again = parseXml(xmlToBytes(*written));
    check(again && sameTabs(readGraphTabs(again.get()), tabs) && readGraphDisplay(*again) == display);
}

/// A number that the user typed is read back as exactly that number, whatever the decimals that it is kept with.
void checkTypedNumbers(const wxString& key, const wxString& text)
{
    double value = 0;
    if (!parseFiniteDouble(text, value))
        return;
    ePaneSettings typed;
    for (int decimals = 0; decimals <= 3; ++decimals) {
        typed.setTypedDouble(key, value, decimals);
        check(typed.getDouble(key, 0.5) == value);
        const auto narrow = static_cast<float>(value);
        if (std::isfinite(narrow)) {
            typed.setTypedFloat(key, narrow, decimals);
            check(typed.getFloat(key, 0.5F) == narrow);
        }
    }
}

/// No getter may fail or leave its bounds, and the settings survive being written.
void readPaneSettings(const wxXmlNode& element)
{
    const ePaneSettings settings = ePaneSettings::fromXmlAttributes(element);
    for (const auto& [key, text] : settings.entries()) {
        check(settings.getInt(key, 3, -2, 2) >= -2 && settings.getInt(key, 3, -2, 2) <= 2);
        check(std::isfinite(settings.getDouble(key, 0.5)));
        check(std::isfinite(settings.getFloat(key, 0.5F)));
        const double bounded = settings.getDouble(key, 0.5, -1, 1);
        check(bounded >= -1 && bounded <= 1);
        static_cast<void>(settings.getBool(key, true));
        static_cast<void>(settings.getChannel(key, "Speed"));
        checkTypedNumbers(key, text);
    }
    const eXmlRoot written = makeXmlRoot("window");
    settings.writeXmlAttributes(*written);
    const eXmlRoot again = parseXml(xmlToBytes(*written));
    check(again && ePaneSettings::fromXmlAttributes(*again) == settings);
}

void readEveryElement(const wxXmlNode& element, int depth)
{
    readPaneSettings(element);
    if (depth < 64) {
        for (const wxXmlNode* child : xmlChildren(&element))
            readEveryElement(*child, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // What is left of the text is never longer, and holds no view state that a second pass would find.
    const std::string kept = withoutViewState({data, size});
    check(kept.size() <= size && withoutViewState(asBytes(kept)) == kept);

    const eXmlRoot root = parseXml({data, size});
    if (!root)
        return 0;
    readGraphLog(findXmlChild(root.get(), "graphLog"));
    readEveryElement(*root, 0);
    return 0;
}
