// Every kind of pane in a column as narrow as a user may drag one, with large text: each of its tools stays in sight.

#include "Application/PaneKinds.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/Windows.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Video/VideoLibrary.h"

#include <gmock/gmock.h>
#include <wx/toolbar.h>

namespace {

TEST(NarrowPaneTools, EveryToolOfEveryKindOfPaneLiesWithinThePane)
{
    useTextScale(144);
    registerPaneKinds();
    initLibVlc();
    // A seventh of a small laptop's screen beside the log manager.
    constexpr int kNarrow = 90;
    ePaneHost host{{kNarrow, 900}};
    for (const ePaneKind& kind : paneKinds()) {
        SCOPED_TRACE(kind.type);
        eContainerPane& pane = host.add(kind.type);
        for (int turn = 0; turn < 5; ++turn)
            pumpEvents();
        ASSERT_EQ(pane.GetSize().x, kNarrow);
        for (const wxToolBar* bar : findChildren<wxToolBar>(pane)) {
            // A bar that holds a control, such as a text that shortens itself, is left to that control.
            bool onlyTools = bar->IsShown() && bar->GetToolsCount() > 0;
            for (std::size_t tool = 0; tool < bar->GetToolsCount(); ++tool)
                onlyTools = onlyTools && !bar->GetToolByPos(static_cast<int>(tool))->IsControl();
            if (onlyTools) {
                EXPECT_LE(bar->GetBestSize().x, bar->GetSize().x) << bar->GetToolsCount() << " tools";
                EXPECT_LE(bar->GetRect().GetRight(), bar->GetParent()->GetClientSize().x - 1);
            }
        }
        theChildrenManager.setActivePane(&pane);
        host.desktops().onClosePane();
        pumpEvents();
    }
    useTextScale(96);
}

}  // namespace
