// Every kind of pane, given a title by its layout: the title that a pane reads is shown and saved back whole.

#include "Application/PaneKinds.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/Windows.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerPaneCaption.h"
#include "UI/Video/VideoLibrary.h"

#include <gmock/gmock.h>

namespace {

TEST(PaneTitles, ATitleFromTheLayoutIsShownAndSavedAsItStands)
{
    registerPaneKinds();
    initLibVlc();
    ePaneHost host{{1200, 700}};
    int readers = 0;
    for (const ePaneKind& kind : paneKinds()) {
        for (const wxString& title :
             {wxString("Mine"), wxString::FromUTF8("Żółw über alles"), wxString(kind.caption)}) {
            SCOPED_TRACE(std::string(kind.type) + " titled " + title.utf8_string());
            eContainerPane& pane = host.add(kind.type, {{"title", title}});
            const wxString shown = pane.title();
            for (int repaint = 0; repaint < 3; ++repaint) {
                pane.caption()->Refresh();
                pumpEvents();
                ePaneHost::beat();
            }
            EXPECT_EQ(pane.title(), shown) << "painting changes no title";

            const ePaneSettings saved = pane.currentSettings();
            if (saved.entries().contains("title")) {
                ++readers;
                EXPECT_EQ(shown, title);
                EXPECT_EQ(saved.getString("title"), title);
            }
            theChildrenManager.setActivePane(&pane);
            host.desktops().onClosePane();
            pumpEvents();
        }
    }
    EXPECT_GT(readers, 0) << "some kind reads a title";
}

}  // namespace
