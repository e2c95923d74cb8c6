#include "UI/Widgets/ColorEditor.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Palette.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Support/Gui/Windows.h"
#include "Support/TestChannels.h"

#include <gmock/gmock.h>
#include <wx/vlbox.h>

namespace {

constexpr eRgb kNinth{1, 2, 3};

void growPaletteTo(std::size_t count)
{
    std::vector<eRgb> colours = theGraphPalette.colours();
    colours.resize(count, kNinth);
    theGraphPalette.assign(colours);
}

/// Like "Add Change".
std::string enabledButtons(const wxDialog& dialog)
{
    wxString labels;
    for (const int id : {eColorEditor::kAddId, eColorEditor::kChangeId, eColorEditor::kDeleteId}) {
        if (const wxWindow* button = dialog.FindWindow(id); button->IsEnabled())
            labels += button->GetLabel() + " ";
    }
    return labels.Trim().ToStdString();
}

}  // namespace

TEST(ColorEditor, OffersOnlyWhatKeepsThePaletteBetweenEightAndTenColours)
{
    const std::tuple<std::size_t, int, const char*> cases[] = {
        {8, 7, "Add Change"},     {8, 8, "Add"}, {9, 3, "Add Change"}, {9, 8, "Add Change Delete"},
        {10, 9, "Change Delete"},
    };
    for (const auto& [count, selection, buttons] : cases) {
        growPaletteTo(count);
        EXPECT_EQ(enabledButtons(eColorEditor(nullptr, selection)), buttons) << count << " " << selection;
    }
}

TEST(ColorEditor, RemovedColoursLeaveTheirChannelsAndTheCloseBoxAnnouncesIt)
{
    declareChannels({{.name = "a"}, {.name = "b"}, {.name = "c"}});
    const auto colourOf = [](const char* name) -> int& { return theLogMap.channel(testChannelId(name)).colourIndex; };
    growPaletteTo(10);
    colourOf("a") = 9;
    colourOf("b") = 8;
    colourOf("c") = 7;
    std::vector<eChange> changes;
    const eSubscription subscription = theBroadcast.subscribe([&](eChange change) { changes.push_back(change); });

    eColorEditor editor(nullptr, 9);
    onNextDialog([&](wxDialog& dialog) {
        saveScreenshot(dialog, "colour-editor");
        pressButton(dialog, eColorEditor::kDeleteId);
        EXPECT_EQ(editor.getSelection(), 8);
        EXPECT_EQ(colourOf("a"), 0);
        EXPECT_EQ(colourOf("b"), 8);
        pressButton(dialog, eColorEditor::kDefaultId);
        dialog.Close();
    });
    EXPECT_EQ(editor.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(theGraphPalette.colours(), ePalette().colours());
    EXPECT_EQ(colourOf("b"), 0);
    EXPECT_EQ(colourOf("c"), 7);
    EXPECT_THAT(changes, testing::ElementsAre(eChange::Palette));
    EXPECT_TRUE(logChannelsConfigChanged);
}

TEST(ColorEditor, TakesAColourOnlyFromAConfirmedColourDialog)
{
    eColorEditor editor(nullptr, 2);
    showAndWait(editor);
    const auto press = [&](int id, const char* keys) {
        onNextDialog([keys](wxDialog&) { pressKeys(keys); });
        pressButton(editor, id);
    };
    press(eColorEditor::kAddId, "Escape");
    press(eColorEditor::kChangeId, "alt+s");
    EXPECT_EQ(theGraphPalette.colours(), ePalette().colours());

    press(eColorEditor::kAddId, "alt+s");
    EXPECT_EQ(theGraphPalette.colour(8), (eRgb{255, 255, 255}));
    EXPECT_EQ(findChildren<wxVListBox>(editor).at(0)->GetItemCount(), 9U);
}
