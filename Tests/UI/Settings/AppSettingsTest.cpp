#include "UI/Settings/AppSettings.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Xml.h"
#include "Engine/Settings/FavouritePanes.h"
#include "Engine/Settings/RecentProjects.h"
#include "Platform/Paths.h"
#include "Support/Gui/ResetGui.h"
#include "Support/ResetEngine.h"
#include "Support/Sandbox.h"
#include "UI/Keys/KeyBindings.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

void loadConfig(const std::string& children, const std::string& version = "2.0")
{
    ASSERT_TRUE(ensureFolder(userPath()));
    const std::string text = "<Configuration version='" + version + "'>" + children + "</Configuration>";
    ASSERT_TRUE(tryWriteWholeFile(eAppSettings::filePath(), asBytes(text)));
    theAppSettings.load();
}

}  // namespace

TEST(AppSettings, SurviveARestart)
{
    const wxDateTime when(5, wxDateTime::Mar, 2033, 9, 7, 1);
    const eFavouritePane favourite{"Histogram", {{"channelX", "a<b"}, {"title", fromUtf8("Żółw")}}};
    theAppSettings.sidePanelWidth = 300;
    theAppSettings.sidePanelShow = false;
    theAppSettings.setColorScheme(7);
    theOptions.setHideChannelsNoData(true);
    theOptions.setOptionValue(eOPTION_GRAPH_LOG_ALLOW_MOUSE_WHEEL, 0);
    theOptions.referenceTrackName = "spa.vdxreftrack";
    theKeyBindings.entry(eKEY_GLOBAL_ABOUT).setChord({'B', true, false, true});
    theKeyBindings.entry(eKEY_GLOBAL_HELP).clear();
    theFavouritePanes = {favourite};
    theRecentProjects.remember("/undated", eProjectType::None, wxInvalidDateTime);
    theRecentProjects.remember("/drag", eProjectType::Drag, when);
    ASSERT_TRUE(theAppSettings.save());
    EXPECT_THAT(fileContent(eAppSettings::filePath()),
                testing::AllOf(HasSubstr(R"(<config tablesApperance="0"/>)"), HasSubstr("spa.vdxreftrack"),
                               HasSubstr(R"(name="eKEY_GLOBAL_ABOUT" key="66" isCtrl="1" isAlt="0" isShift="1")"),
                               HasSubstr(R"(path="/drag" type="2" dateModified="33-03-05-09-07-01")")));

    resetEngine();
    resetGui();
    EXPECT_EQ(theOptions.channelBoxWidth, 510);
    theAppSettings.load();

    EXPECT_EQ(theAppSettings.sidePanelWidth, 300);
    EXPECT_FALSE(theAppSettings.sidePanelShow);
    EXPECT_EQ(theAppSettings.getColorScheme(), 7);
    EXPECT_TRUE(theOptions.hideChannelsNoData);
    EXPECT_EQ(theOptions.channelBoxWidth, 509);
    EXPECT_EQ(theOptions.optionValue(eOPTION_GRAPH_LOG_ALLOW_MOUSE_WHEEL), 0);
    EXPECT_EQ(theOptions.referenceTrackName, "");
    EXPECT_EQ(eKeyBindings::keyText(theKeyBindings.entry(eKEY_GLOBAL_ABOUT)), "Ctrl+Shift+B");
    EXPECT_EQ(theKeyBindings.entry(eKEY_GLOBAL_HELP).key, 0);
    EXPECT_THAT(theFavouritePanes, ElementsAre(favourite));
    ASSERT_EQ(theRecentProjects.entries.size(), 2U);
    EXPECT_EQ(theRecentProjects.entries[0].lastUsed, when);
    EXPECT_EQ(theRecentProjects.entries[0].type, eProjectType::Drag);
    EXPECT_FALSE(theRecentProjects.entries[1].lastUsed.IsValid());
}

TEST(AppSettings, MakeSenseOfAnOddFile)
{
    // A path longer than any file's is left out.
    std::string history = "<projectFileData type='0' path='/" + std::string(4096, 'a') + "'/>";
    for (int i = 0; i < 12; ++i)
        history += "<projectFileData type='9' path='/p" + std::to_string(i) + "'/>";
    theGraphPalette.assign({{1, 2, 3}});
    loadConfig("<graphColors/><projectHistory>" + history +
                   "</projectHistory>"
                   "<config name='eKEY_GLOBAL_HELP' key='x' isCtrl='1' isAlt='0' isShift='0'/>"
                   "<config name='eKEY_GLOBAL_EXIT' key='81'/>"
                   "<config language='5' sidePanelWidth='12px'/>"
                   "<favourites><favourite type='Histogram'/></favourites>",
               "1.5");

    EXPECT_EQ(theGraphPalette.size(), 8);
    ASSERT_EQ(theRecentProjects.entries.size(), 10U);
    EXPECT_EQ(theRecentProjects.entries.front().path, "/p0");
    EXPECT_EQ(theRecentProjects.entries.back().path, "/p9");
    EXPECT_EQ(theRecentProjects.entries.back().type, eProjectType::None);
    EXPECT_EQ(eKeyBindings::keyText(theKeyBindings.entry(eKEY_GLOBAL_HELP)), "F1");
    EXPECT_EQ(eKeyBindings::keyText(theKeyBindings.entry(eKEY_GLOBAL_EXIT)), "Alt+X");
    EXPECT_EQ(theAppSettings.language(), 0);
    EXPECT_EQ(theAppSettings.sidePanelWidth, 265);
    EXPECT_TRUE(theFavouritePanes.empty());
}

TEST(AppSettings, KeepTheSlotOfAnUnreadableColour)
{
    loadConfig("<graphColors><color value='#102030'/><color value='?'/><color value='rgb(1, 2, 3)'/></graphColors>");
    EXPECT_THAT(theGraphPalette.colours(), ElementsAre(eRgb{16, 32, 48}, eRgb{}, eRgb{1, 2, 3}));
}

TEST(AppSettings, KeepAnUnreadableFileWhenTheyReplaceIt)
{
    theRecentProjects.remember("/spa", eProjectType::Circuit, wxInvalidDateTime);
    ASSERT_TRUE(theAppSettings.save());
    const std::string saved = fileContent(eAppSettings::filePath());
    const std::string cut = saved.substr(0, saved.size() / 2);
    ASSERT_TRUE(tryWriteWholeFile(eAppSettings::filePath(), asBytes(cut)));

    resetEngine();
    resetGui();
    theAppSettings.load();
    EXPECT_TRUE(theRecentProjects.entries.empty());
    ASSERT_TRUE(theAppSettings.save());
    ASSERT_TRUE(theAppSettings.save());

    EXPECT_EQ(fileContent(eAppSettings::filePath() + ".unread"), cut);
    EXPECT_THAT(sandbox().user.warnings, ElementsAre(HasSubstr("config.xml.unread")));
    EXPECT_TRUE(loadXmlFile(eAppSettings::filePath()));
}

TEST(AppSettings, KeepAFileOfMoreFavouritesThanTheMenusCanShowAsOneThatCouldNotBeRead)
{
    // The menus that offer the favourites take time in the square of their items.
    const auto favourites = [](std::size_t count) {
        std::string list = "<projectHistory><projectFileData path='/spa' type='0'/></projectHistory><favourites>";
        for (std::size_t i = 0; i < count; ++i)
            list += "<favourite type='Histogram' s.channelX='rpm" + std::to_string(i) + "'/>";
        return list + "</favourites>";
    };
    loadConfig(favourites(kMaxFavouritePanes));
    EXPECT_EQ(theFavouritePanes.size(), kMaxFavouritePanes);
    EXPECT_EQ(theRecentProjects.entries.size(), 1U);

    theFavouritePanes.clear();
    theRecentProjects.entries.clear();
    loadConfig(favourites(kMaxFavouritePanes + 1));
    const std::string content = fileContent(eAppSettings::filePath());
    EXPECT_TRUE(theFavouritePanes.empty());
    EXPECT_TRUE(theRecentProjects.entries.empty());
    EXPECT_THAT(sandbox().user.warnings, ElementsAre());
    ASSERT_TRUE(theAppSettings.save());
    EXPECT_EQ(fileContent(eAppSettings::filePath() + ".unread"), content);
    EXPECT_THAT(sandbox().user.warnings, ElementsAre(HasSubstr("config.xml.unread")));
    theAppSettings.load();
    EXPECT_TRUE(theFavouritePanes.empty());
}

TEST(AppSettings, SurviveACutOrMangledFile)
{
    theFavouritePanes = {{"Histogram", {{"channelX", "rpm"}}}};
    for (int i = 0; i < 3; ++i)
        theRecentProjects.remember(wxString::Format("/p%d", i), eProjectType::Rally, wxDateTime::Now());
    ASSERT_TRUE(theAppSettings.save());
    std::string saved = fileContent(eAppSettings::filePath());
    saved.insert(saved.find('>', saved.find("<Configuration")) + 1,
                 "<graphColors><color value='#102030'/></graphColors>");

    std::vector<std::string> damaged;
    const std::size_t step = saved.size() / 61;
    for (std::size_t at = 0; at < saved.size(); at += step) {
        damaged.push_back(saved.substr(0, at));
        for (const char byte : {'"', '<', '-', '9', '\xff'}) {
            std::string mangled = saved;
            mangled[at] = byte;
            damaged.push_back(mangled);
        }
    }
    for (const std::string& file : damaged) {
        ASSERT_TRUE(tryWriteWholeFile(eAppSettings::filePath(), asBytes(file)));
        theAppSettings.load();
        ASSERT_LE(theRecentProjects.entries.size(), eRecentProjects::kMaxEntries);
        ASSERT_LE(theGraphPalette.size(), 10);
        ASSERT_LE(theAppSettings.language(), eAppSettings::kPolish);
        ASSERT_TRUE(theAppSettings.save());
        ASSERT_TRUE(loadXmlFile(eAppSettings::filePath())) << file;
        wxRemoveFile(eAppSettings::filePath() + ".unread");
    }
}

TEST(AppSettings, AreSavedForTheEngineOnlyOnceLoaded)
{
    theOptions.save();
    EXPECT_FALSE(wxFileExists(eAppSettings::filePath()));
    theAppSettings.load();
    EXPECT_FALSE(wxFileExists(eAppSettings::filePath()));
    theOptions.save();
    EXPECT_TRUE(wxFileExists(eAppSettings::filePath()));
}

TEST(AppSettings, ReportAFailedSaveOnceUntilOneSucceeds)
{
    const wxString path = eAppSettings::filePath();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(ensureFolder(path));
        EXPECT_FALSE(theAppSettings.save());
        EXPECT_FALSE(theAppSettings.save());
        EXPECT_THAT(std::exchange(sandbox().user.messages, {}),
                    ElementsAre(HasSubstr("config.xml' could not be saved.")));
        ASSERT_TRUE(wxRmdir(path));
        EXPECT_TRUE(theAppSettings.save());
        ASSERT_TRUE(wxRemoveFile(path));
    }
}
