#include "UI/Widgets/ChannelChooser.h"

#include "Engine/Base/Options.h"
#include "Support/Engine/Printers.h"
#include "Support/Gui/ChooserChannels.h"
#include "Support/Sandbox.h"
#include "UI/Theme/Scale.h"
#include "UI/Widgets/ChannelCtrl.h"
#include "UI/Widgets/ChannelFilter.h"
#include "UI/Widgets/ChooseChannelDialog.h"
#include "UI/Widgets/SelectChannelController.h"

#include <gmock/gmock.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

using testing::ElementsAre;

namespace {

class ChannelChooser : public testing::Test {
protected:
    ChannelChooser() { declareChooserChannels(); }
};

wxListCtrl& listOf(wxDialog& dialog)
{
    return *findChildren<wxListCtrl>(dialog).front();
}

std::vector<wxString> labels(wxDialog& dialog)
{
    std::vector<wxString> texts;
    for (int row = 0; row < listOf(dialog).GetItemCount(); ++row)
        texts.push_back(listOf(dialog).GetItemText(row));
    return texts;
}

wxString highlighted(wxDialog& dialog)
{
    const int row = static_cast<eChooseChannelDialog&>(dialog).firstSelectedRow();
    return row < 0 ? wxString() : listOf(dialog).GetItemText(row);
}

void search(wxDialog& dialog, const wxString& text)
{
    findChildren<wxTextCtrl>(dialog).front()->SetValue(text);
}

void clickRow(wxDialog& dialog, int row, int count = 1)
{
    wxRect rect;
    listOf(dialog).GetItemRect(row, rect);
    clickAt(listOf(dialog), {20, rect.y + rect.height / 2}, 1, count);
}

TEST(ChannelFilter, CommasSeparateAlternativesAndBlanksWords)
{
    const struct {
        const char* search;
        bool matches;
    } cases[] = {{"", true},         {" , ,", true},     {"RPM", true},      {"rpm  ecu", true},
                 {"ecu map", false}, {"map, rpm", true}, {"map, an", false}, {"map,", false}};
    for (const auto& c : cases)
        EXPECT_EQ(channelFilterMatches(parseChannelFilter(c.search), "ecu.rpm"), c.matches) << c.search;
}

TEST_F(ChannelChooser, ListsAliasesFirstAndNarrowsAsTheUserTypes)
{
    onNextDialog([](wxDialog& dialog) {
        EXPECT_THAT(labels(dialog), ElementsAre("@SPEED", "an2", "an10", "ecu.map", "ecu.rpm", "rpm"));
        EXPECT_EQ(highlighted(dialog), "ecu.map");
        saveScreenshot(dialog, "channel-chooser");

        typeText("zzz");
        EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
        pressKeys("Return Down");
        EXPECT_TRUE(dialog.IsShown());

        search(dialog, "rp");
        EXPECT_EQ(highlighted(dialog), "rpm") << "the first that starts so";
        search(dialog, "an, rpm");
        EXPECT_EQ(highlighted(dialog), "rpm") << "a whole alternative comes before that";
        search(dialog, "rpm");
        EXPECT_EQ(dialog.GetTitle(), "Select channel [2 of 6]");
        pressKeys("Up Up Return");
    });
    EXPECT_EQ(chooseChannel(nullptr, testChannelId("ecu.map")), testChannelId("ecu.rpm"));
}

TEST_F(ChannelChooser, PagesAndTakesADoubleClick)
{
    onNextDialog([](wxDialog& dialog) {
        EXPECT_EQ(highlighted(dialog), "an10");
        pressKeys("Next");
        EXPECT_EQ(highlighted(dialog), "rpm");
        pressKeys("Prior Down");
        EXPECT_EQ(highlighted(dialog), "an10");
        clickRow(dialog, 3, 2);
    });
    EXPECT_EQ(chooseChannel(nullptr, kNoChannel, "AN10", 0, kAllSlots, false, false), testChannelId("ecu.rpm"));
}

TEST_F(ChannelChooser, OffersATypedConstantOnlyWhenAllowed)
{
    onNextDialog([](wxDialog& dialog) {
        search(dialog, "20000");
        EXPECT_THAT(labels(dialog), ElementsAre());
        search(dialog, " -25");
        pressButton(dialog, wxID_OK);
    });
    EXPECT_EQ(chooseChannel(nullptr, kNoChannel, {}, 0, kAllSlots, true), makeConstantId(-25));

    onNextDialog([](wxDialog& dialog) {
        search(dialog, "2");
        EXPECT_THAT(labels(dialog), ElementsAre("an2"));
        pressKeys("Escape");
    });
    EXPECT_EQ(chooseChannel(nullptr, kNoChannel), kNoChannel);
}

TEST_F(ChannelChooser, HidingChannelsWithoutDataKeepsTheSearchAndLasts)
{
    addTestLog(500);
    fillChannel("ecu.rpm", 25, {1, 2});
    onNextDialog([](wxDialog& dialog) {
        search(dialog, "rpm");
        findChildren<wxCheckBox>(dialog).front()->SetFocus();
        pressKeys("space");
        EXPECT_EQ(dialog.GetTitle(), "Select channel [1 of 2]");
        pressButton(dialog, wxID_OK);
    });
    EXPECT_EQ(chooseChannel(nullptr, kNoChannel), testChannelId("ecu.rpm"));
    EXPECT_TRUE(theOptions.hideChannelsNoData);
}

TEST_F(ChannelChooser, ChoosesSeveralInListOrder)
{
    std::vector<eChannelId> chosen = {99};
    onNextDialog([](wxDialog& dialog) { pressButton(dialog, wxID_CANCEL); });
    EXPECT_FALSE(chooseChannels(nullptr, chosen));
    EXPECT_THAT(chosen, ElementsAre(99));

    onNextDialog([](wxDialog& dialog) {
        xdotool("keydown ctrl");
        clickRow(dialog, 3);
        search(dialog, "p");
        EXPECT_EQ(listOf(dialog).GetSelectedItemCount(), 1);
        EXPECT_EQ(dialog.GetTitle(), "Select channels [4 of 6]");
        clickRow(dialog, 2);
        clickRow(dialog, 1);
        xdotool("keyup ctrl");
        pressButton(dialog, wxID_OK);
    });
    EXPECT_TRUE(chooseChannels(nullptr, chosen));
    EXPECT_THAT(chosen, ElementsAre(makeAliasId(0), testChannelId("ecu.map"), testChannelId("ecu.rpm")));
}

TEST_F(ChannelChooser, AShiftSelectionAfterASearchStaysWithinTheRowsThatTheSearchLeft)
{
    // Each search leaves fewer rows than the row clicked before it.
    const struct {
        const char* search;
        std::vector<eChannelId> rows;
    } searches[] = {{"p",
                     {makeAliasId(0), testChannelId("an2"), testChannelId("ecu.map"), testChannelId("ecu.rpm"),
                      testChannelId("rpm")}},
                    {"rpm", {testChannelId("ecu.rpm"), testChannelId("rpm")}},
                    {"zzz", {}}};
    for (const wxString& keys :
         {"shift+Prior", "shift+Up", "shift+Next", "shift+Down", "shift+End", "shift+Home", ""}) {
        for (const auto& entry : searches) {
            const wxString narrower = entry.search;
            const std::vector<eChannelId>& rows = entry.rows;
            SCOPED_TRACE((keys + " after " + narrower).utf8_string());
            std::vector<eChannelId> chosen;
            onNextDialog([&](wxDialog& dialog) {
                clickRow(dialog, 5);
                search(dialog, narrower);
                listOf(dialog).SetFocus();
                if (!keys.empty()) {
                    pressKeys(keys + " " + keys);
                } else if (!rows.empty()) {
                    xdotool("keydown shift");
                    clickRow(dialog, listOf(dialog).GetItemCount() - 1);
                    xdotool("keyup shift");
                }
                pressButton(dialog, rows.empty() ? wxID_CANCEL : wxID_OK);
            });
            EXPECT_EQ(chooseChannels(nullptr, chosen), !rows.empty());
            for (const eChannelId id : chosen)
                EXPECT_THAT(rows, testing::Contains(id));
        }
    }
}

TEST_F(ChannelChooser, ChannelCtrlPicksFromTheTypedNameAndTellsItsOwner)
{
    wxDialog dialog(nullptr, wxID_ANY, "Owner");
    int calls = 0;
    auto* control = new eChannelCtrl(&dialog, [&calls] { ++calls; });
    auto* other = new wxTextCtrl(&dialog, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(control, 0, wxEXPAND);
    sizer->Add(other, 0, wxALL, 5);
    sizer->SetMinSize(scaledSize({300, wxDefaultCoord}));  // for a readable picture
    dialog.SetSizerAndFit(sizer);
    showAndWait(dialog);

    control->text().SetFocus();
    typeText("ecu.map");
    saveScreenshot(dialog, "channel-ctrl");
    onNextDialog([](wxDialog& chooser) {
        EXPECT_EQ(highlighted(chooser), "ecu.map");
        pressKeys("Down Return");
    });
    pressKeys("F4");
    EXPECT_TRUE(waitUntil([&] { return control->text().GetValue() == "ecu.rpm" && dialog.IsActive(); }));

    control->text().SetFocus();
    pumpEvents();
    calls = 0;
    pressKeys("Tab Tab");
    EXPECT_TRUE(other->HasFocus());
    EXPECT_EQ(calls, 1);
}

TEST_F(ChannelChooser, ControllerValidatesTheTypedText)
{
    wxDialog dialog(nullptr, wxID_ANY, "Owner");
    eSelectChannelController controller;
    controller.init(&dialog, new wxTextCtrl(&dialog, wxID_ANY), new wxButton(&dialog, wxID_ANY), kNoChannel, nullptr,
                    0);
    const int slot = channelSlot(testChannelId("rpm"));
    controller.setRange(slot, slot, "Out of range.");

    const struct {
        const char* text;
        bool allowEmpty;
        std::vector<std::string> messages;
    } cases[] = {{"rpm", false, {}},
                 {"@SPEED", false, {}},
                 {"17", false, {}},
                 {"", true, {}},
                 {"", false, {"Please specify channel name."}},
                 {"an2", true, {"Out of range."}},
                 {"zzz", true, {"Channel 'zzz' not found."}}};
    for (const auto& c : cases) {
        sandbox().user.messages.clear();
        controller.setText(c.text);
        bool ok = true;
        controller.validate(ok, c.allowEmpty);
        EXPECT_EQ(ok, c.messages.empty()) << c.text;
        controller.validate(ok, c.allowEmpty);
        EXPECT_EQ(sandbox().user.messages, c.messages) << c.text;
    }
}

}  // namespace
