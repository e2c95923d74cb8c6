#include "Engine/Project/EngineSetup.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Settings/RecentProjects.h"
#include "Platform/Paths.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Project/LocationSelector.h"
#include "UI/Project/ProjectSelector.h"
#include "UI/Project/TypeSelector.h"
#include "UI/Widgets/TreeList/TreeListCtrl.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

namespace {

/// Gives the selector's result; it is cancelled if `action` leaves it open.
int runSelector(const std::function<void(wxDialog&)>& action)
{
    onNextDialog([&](wxDialog& selector) {
        action(selector);
        if (selector.IsModal())
            pressButton(selector, wxID_CANCEL);
    });
    return eProjectSelector(nullptr).ShowModal();
}

}  // namespace

TEST(ProjectSelector, MakesANewProjectOfTheTypePictured)
{
    startEngine();
    ensureFolder(joinPath(defaultProjectsFolder(), "New Drag Project"));
    const int result = runSelector([](wxDialog& selector) {
        onNextDialog([](wxDialog& location) {
            saveScreenshot(location, "location");
            wxTextCtrl& name = *findChildren<wxTextCtrl>(location).front();
            EXPECT_EQ(name.GetValue(), "New Drag Project 2");
            name.SetValue("Santa/Pod");
            EXPECT_FALSE(location.FindWindow(wxID_OK)->IsEnabled());
            name.SetValue("Santa Pod ");
            pressButton(location, wxID_OK);
        });
        pressButton(selector, kFirstTypePictureId + 2);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(theProjectManager.getProjectFilePath(), userPath("PROJECTS/Santa Pod/Santa Pod.tmproject"));
    EXPECT_EQ(theDesktopType, eProjectType::Drag);
}

TEST(ProjectSelector, StaysOpenForAMissingProjectAndAsksForAMissingType)
{
    startEngine();
    theRecentProjects.remember(sandbox().write("Old/Old.tmproject", "<project/>"), eProjectType::None);
    theRecentProjects.remember(sandbox().path("Gone/Gone.tmproject"), eProjectType::Rally);
    const int result = runSelector([](wxDialog& selector) {
        saveScreenshot(selector, "selector");
        pressButton(selector, wxID_OPEN);
        EXPECT_EQ(sandbox().user.messages.size(), 1U);
        pressKeys("Down");
        onNextDialog([](wxDialog& types) {
            saveScreenshot(types, "types");
            pressButton(types, kFirstTypeTextId + 3);
        });
        pressButton(selector, wxID_OPEN);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(theProjectManager.name(), "Old");
    EXPECT_EQ(theDesktopType, eProjectType::Dyno);
    EXPECT_EQ(theRecentProjects.entries.front().type, eProjectType::Dyno);
}

TEST(ProjectSelector, ItsListFitsItsColumnsToItsWidthWithoutAnIdleScrollBar)
{
    startEngine();
    theRecentProjects.remember(sandbox().write("Old/Old.tmproject", "<project/>"), eProjectType::Circuit);
    runSelector([](wxDialog& selector) {
        wxTreeListCtrl2& list = *findChildren<wxTreeListCtrl2>(selector).front();
        wxWindow& rows = *list.GetMainWindow();
        for (int width = 720; width <= 900; width += 9) {
            selector.SetSize(width, 560);
            pumpEvents();
            int columns = 0;
            for (int column = 0; column < list.GetColumnCount(); ++column)
                columns += list.GetColumnWidth(column);
            const int room = rows.GetClientSize().x;
            // The last column takes what is left: the columns fill the width, and there is nothing to scroll to.
            EXPECT_EQ(columns, room) << width;
            EXPECT_LE(rows.GetVirtualSize().x, room) << width;
            EXPECT_LE(rows.GetScrollRange(wxHORIZONTAL), rows.GetScrollThumb(wxHORIZONTAL)) << width;
        }
        // Narrower than its columns can go, it scrolls to them.
        selector.SetSize(420, 560);
        pumpEvents();
        EXPECT_GT(rows.GetScrollRange(wxHORIZONTAL), rows.GetScrollThumb(wxHORIZONTAL));
    });
}

TEST(ProjectSelector, EndsAfterAnImportOnlyWhenItSucceeded)
{
    startEngine();
    ASSERT_TRUE(theProjectManager.createProject(sandbox().path("Monza"), "Monza", eProjectType::Circuit));
    ASSERT_TRUE(theProjectManager.packProject(sandbox().path()));
    const auto import = [](const wxString& archive) {
        setFileChooser([&](eFileRequest&) { return std::vector{archive}; });
        return runSelector([](wxDialog& selector) {
            onNextDialog([](wxDialog& location) { pressButton(location, wxID_OK); });
            pressButton(selector, eProjectSelector::kImportId);
        });
    };
    EXPECT_EQ(import(sandbox().write("Cut.tmarchive", "PK")), wxID_CANCEL);
    EXPECT_EQ(import(sandbox().path("Monza.tmarchive")), wxID_OK);
    EXPECT_EQ(theProjectManager.folder(), userPath("PROJECTS/Monza Imported"));
}
