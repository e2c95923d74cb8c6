#include "UI/Properties/PropertyWindow.h"

#include "Engine/Base/Palette.h"
#include "Support/Engine/Printers.h"
#include "Support/Gui/ChooserChannels.h"
#include "Support/Sandbox.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Properties/CanbusIDEditor.h"
#include "UI/Properties/PropertyGrid.h"

#include <gmock/gmock.h>
#include <wx/button.h>
#include <wx/odcombo.h>

using testing::ElementsAre;

namespace {

enum class eMode { Automatic = 2, Manual = 0 };

class eTestWindow : public ePropertyWindow {
public:
    eTestWindow() : ePropertyWindow(nullptr, "Panel properties") {}

    void onPropertyChanged(eProperty* row) override { changes.push_back(row->label); }

    std::vector<wxString> changes;
};

class PropertyWindow : public testing::Test {
protected:
    PropertyWindow() { declareChooserChannels(); }

    /// Runs the dialog, and closes it with OK unless the action has closed it.
    int run(const std::function<void()>& action)
    {
        onNextDialog([&](wxDialog&) {
            action();
            if (window.IsShown())
                pressButton(window, wxID_OK);
        });
        return window.showModal(450);
    }

    void clickValue(const eProperty* row, int x = 12)
    {
        const wxRect rect = grid.GetPropertyRect(row->gridProperty, row->gridProperty);
        clickAt(grid, {grid.GetSplitterPosition() + x, rect.y + grid.GetRowHeight() / 2});
    }

    void type(eProperty* row, const wxString& text, const wxString& lastKey = "Return")
    {
        window.selectProperty(row);
        pressKeys("ctrl+a BackSpace");
        typeText(text);
        if (!lastKey.empty())
            pressKeys(lastKey);
    }

    /// Opens the row's list and moves in it.
    void pick(eProperty* row, const wxString& keys)
    {
        window.selectProperty(row);
        auto* box = findChildren<wxOwnerDrawnComboBox>(grid).back();
        box->Popup();
        pressKeys(keys);
        saveScreenshot(window, "list-" + row->label);
        pressKeys("Return");
    }

    void clickEditorButton()
    {
        const wxWindow* button = grid.GetEditorControlSecondary();
        clickAt(*button, {button->GetSize().x / 2, button->GetSize().y / 2});
    }

    static wxString shown(const eProperty* row) { return row->gridProperty->GetValueAsString(); }

    eTestWindow window;
    ePropertyGrid& grid = window.grid();
};

TEST_F(PropertyWindow, EveryKindShowsItsVariableAndWritesItBack)
{
    float gain = 1.5F;
    double limit = 0.125;
    std::uint16_t samples = 3;
    int mask = 0xAB;
    bool flag = false;
    eMode mode = eMode::Manual;
    wxString name = "old";
    wxColour colour(1, 2, 3);
    int palette = 12;
    int picture = 1;
    const std::vector<wxBitmap> pictures = theIconRegistry.colourSwatches("category_other");

    window.addCategory("Numbers");
    eProperty* gainRow = window.add(eProperty().initFloat("Gain", &gain, 0, 10, 0.5, 2).withUnits("dB"));
    eProperty* limitRow = window.add(eProperty().initDouble("Limit", &limit, -5, 5, 1, 1, true));
    eProperty* samplesRow = window.add(eProperty().initInt("Samples", &samples, 0, 500, 5));
    eProperty* maskRow = window.add(eProperty().initInt("Mask", &mask, 0, 0xFFF, 1, true));
    window.add(eProperty().initCategory("Others"));
    eProperty* flagRow = window.add(eProperty().initBool("A label that is longer than its column", &flag));
    eProperty* modeRow = window.add(eProperty().initChoice("Mode", {{"Automatic", 2}, {"Manual", 0}}, &mode));
    eProperty* nameRow = window.add(eProperty().initText("Name", name, false, &name));
    window.enableProperty(window.add(eProperty().initText("Note", "read only", true, nullptr)), false);
    eProperty* colourRow = window.add(eProperty().initColour("Colour", &colour));
    eProperty* paletteRow = window.add(eProperty().initPaletteColour("Palette", &palette));
    eProperty* pictureRow = window.add(eProperty().initBitmapChoice("Picture", pictures, &picture));

    EXPECT_EQ(shown(gainRow), "1.5");
    EXPECT_EQ(shown(limitRow), "0.125");
    EXPECT_EQ(shown(maskRow), "AB");
    EXPECT_EQ(shown(modeRow), "Manual");
    EXPECT_EQ(palette, 4);

    const int result = run([&] {
        saveScreenshot(window, "property-window");
        EXPECT_GT(grid.GetSplitterPosition(), grid.GetTextExtent(flagRow->label).x);
        EXPECT_GE(grid.GetClientSize().y, pictureRow->gridProperty->GetY() + grid.GetRowHeight());
        type(gainRow, "0.1");
        type(limitRow, "-2", "Return Return Up");
        saveScreenshot(window, "property-window-spin");
        type(samplesRow, "20", "Return Return Up");
        type(maskRow, "1F");
        clickValue(flagRow);
        pick(modeRow, "Up");
        grid.ChangePropertyValue(colourRow->gridProperty, WXVARIANT(wxColour(9, 8, 7, 6)));
        pick(paletteRow, "Down");
        pick(pictureRow, "Down Down");
        type(nameRow, "still being typed", {});
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(window.accepted());
    EXPECT_EQ(gain, 0.1F);
    EXPECT_EQ(limit, -1);
    EXPECT_EQ(samples, 25);
    EXPECT_EQ(mask, 0x1F);
    EXPECT_TRUE(flag);
    EXPECT_EQ(mode, eMode::Automatic);
    EXPECT_EQ(colour, wxColour(9, 8, 7));
    EXPECT_EQ(palette, 5);
    EXPECT_EQ(picture, 3);
    EXPECT_EQ(name, "still being typed");
    EXPECT_EQ(window.changes.size(), 12U);
}

TEST_F(PropertyWindow, NumbersKeepWithinLimitsThatMayChange)
{
    double value = 1;
    int count = 1;
    eProperty* row = window.add(eProperty().initDouble("Value", &value, 0, 10, 1, 2));
    eProperty* countRow = window.add(eProperty().initInt("Count", &count, 0, 10));
    run([&] {
        type(row, "50");
        type(countRow, "11");
        EXPECT_EQ(sandbox().user.messages.size(), 2U);
        EXPECT_EQ(shown(row), "1");
        type(row, "");
        type(countRow, "");
        EXPECT_EQ(shown(row), "1");
        EXPECT_EQ(shown(countRow), "1");
        EXPECT_EQ(value, 1);
        EXPECT_EQ(count, 1);

        window.setRangeDouble(row, 0, 100, 20);
        window.setRangeInt(countRow, 0, 11);
        type(countRow, "11");
        type(row, "50", "Return Return Up");
    });
    EXPECT_EQ(value, 70);
    EXPECT_EQ(count, 11);
}

TEST_F(PropertyWindow, RulesAndRefreshesFollowTheVariables)
{
    bool manual = false;
    double minimum = 0;
    int unit = 9;
    eProperty* manualRow = window.add(eProperty().initBool("Manual", &manual));
    eProperty* minimumRow = window.add(eProperty().initDouble("Min", &minimum, 0, 10, 1, 0));
    eProperty* unitRow = window.add(eProperty().initChoice("Unit", numberedChoices({"bar"}), &unit));
    window.enableWhen({minimumRow}, [&] { return manual; });
    window.showWhen({unitRow}, [&] { return !manual; });
    EXPECT_FALSE(minimumRow->gridProperty->IsEnabled());
    EXPECT_EQ(shown(unitRow), "");

    run([&] {
        window.selectProperty(unitRow);
        unit = 1;
        window.setChoices(unitRow, numberedChoices({"m", "ft"}));
        EXPECT_EQ(findChildren<wxOwnerDrawnComboBox>(grid).back()->GetValue(), "ft");

        clickValue(manualRow);
        EXPECT_TRUE(minimumRow->gridProperty->IsEnabled());
        EXPECT_FALSE(unitRow->gridProperty->IsVisible());

        type(minimumRow, "3", {});
        minimum = 7;
        window.refreshValue(minimumRow);
    });
    EXPECT_EQ(minimum, 7);
    EXPECT_THAT(window.changes, ElementsAre("Manual"));
}

/// Tab takes a channel's name and moves on, but a name that is no channel stays after its box, to be mended.
TEST_F(PropertyWindow, TabLeavesAChannelRowOnlyWithAChannel)
{
    eChannelId channel = kNoChannel;
    int next = 0;
    eProperty* row = window.add(eProperty().initChannel("Channel", &channel));
    eProperty* nextRow = window.add(eProperty().initInt("Next", &next, 0, 10));
    run([&] {
        type(row, "zzz", "Tab");
        EXPECT_THAT(sandbox().user.messages, ElementsAre("Channel 'zzz' not found."));
        EXPECT_EQ(grid.GetSelection(), row->gridProperty);
        type(row, "ecu.rpm", "Tab");
        EXPECT_TRUE(waitUntil([&] { return grid.GetSelection() == nextRow->gridProperty; }));
        EXPECT_EQ(channel, testChannelId("ecu.rpm"));
    });
}

TEST_F(PropertyWindow, AChannelIsTypedOrChosen)
{
    eChannelId channel = kNoChannel;
    eProperty* row = window.add(eProperty().initChannel("Channel", &channel));
    EXPECT_EQ(shown(row), "");
    run([&] {
        const std::pair<const char*, eChannelId> cases[] = {{"ecu.rpm", testChannelId("ecu.rpm")},
                                                            {"", kEmptyChannel},
                                                            {"17", makeConstantId(17)},
                                                            {"@SPEED", makeAliasId(0)},
                                                            {"zzz", makeAliasId(0)}};
        for (const auto& [text, id] : cases) {
            type(row, text);
            EXPECT_EQ(channel, id) << text;
        }
        EXPECT_THAT(sandbox().user.messages, ElementsAre("Channel 'zzz' not found."));
        EXPECT_EQ(window.changes.size(), 5U);
        saveScreenshot(window, "property-window-channel");

        chooseNext("map");
        clickEditorButton();
        EXPECT_TRUE(waitUntil([&] { return shown(row) == "ecu.map" && window.IsActive(); }));

        chooseNext("speed");
        type(row, "half", "F4");
        EXPECT_TRUE(waitUntil([&] { return shown(row) == "@SPEED"; }));
    });
    EXPECT_EQ(channel, makeAliasId(0));
    EXPECT_EQ(window.changes.size(), 7U);
    EXPECT_EQ(sandbox().user.messages.size(), 1U);
}

TEST_F(PropertyWindow, APaletteRowFollowsThePaletteEditor)
{
    theGraphPalette.assign(std::vector<eRgb>(10, {200, 0, 0}));
    int colour = 2;
    int other = 9;
    eProperty* row = window.add(eProperty().initPaletteColour("Colour", &colour));
    eProperty* otherRow = window.add(eProperty().initPaletteColour("Other", &other));
    const auto editPalette = [&](const std::function<void(wxDialog&)>& action) {
        bool done = false;
        onNextDialog([&](wxDialog& editor) {
            action(editor);
            done = true;
        });
        clickEditorButton();
        EXPECT_TRUE(waitUntil([&] { return done && window.IsActive(); }));
    };
    run([&] {
        window.selectProperty(row);
        saveScreenshot(window, "property-window-palette");
        editPalette([](wxDialog& editor) {
            theGraphPalette.setDefault();
            editor.Close();
        });
        EXPECT_EQ(row->gridProperty->GetChoices().GetCount(), 8U);
        EXPECT_EQ(otherRow->gridProperty->GetChoiceSelection(), 1);
        EXPECT_EQ(colour, 2);
        EXPECT_THAT(window.changes, ElementsAre());

        editPalette([](wxDialog& editor) {
            findChildren<wxVListBox>(editor).front()->SetSelection(6);
            pressButton(editor, wxID_OK);
        });
        EXPECT_EQ(row->gridProperty->GetChoiceSelection(), 6);
    });
    EXPECT_EQ(colour, 6);
    EXPECT_THAT(window.changes, ElementsAre("Colour"));
}

TEST_F(PropertyWindow, AFileIsChosenWithTheButtonOrF4)
{
    wxString path = "/logs/a.csv";
    setFileChooser([](eFileRequest& request) { return std::vector<wxString>{request.folder + "/x" + request.name}; });
    eProperty* row = window.add(eProperty().initFile("File", &path));
    run([&] {
        window.selectProperty(row);
        pressKeys("F4");
        EXPECT_EQ(path, "/logs/xa.csv");
        clickEditorButton();
    });
    EXPECT_EQ(path, "/logs/xxa.csv");
}

TEST_F(PropertyWindow, ACanIdentifierStepsByItsPrecisionAndIsCutToItsType)
{
    int identifier = kExtendedCanId | 0x12343;
    eProperty* row = window.add(eProperty().initCanbusId("Identifier", &identifier, 3));
    EXPECT_EQ(shown(row), "0x0012343   Extended");
    run([&] {
        window.selectProperty(row);
        pressKeys("Up");
        saveScreenshot(window, "property-window-can");
        EXPECT_EQ(identifier, kExtendedCanId | 0x12348);

        pressKeys("Tab Up");
        EXPECT_EQ(shown(row), "0x348   Standard");
        pressKeys("shift+Tab ctrl+a");
        typeText("12f");
        EXPECT_EQ(identifier, 0x128);
        typeText("f");
        EXPECT_EQ(identifier, 0x7F8);
        pressKeys("F4 Down");
    });
    EXPECT_EQ(identifier, kExtendedCanId | 0x7F8);
}

TEST_F(PropertyWindow, EscapeClosesAnOpenListAndNotTheDialog)
{
    int unit = 1;
    double value = 1;
    eProperty* unitRow = window.add(eProperty().initChoice("Unit", numberedChoices({"m", "ft"}), &unit));
    eProperty* valueRow = window.add(eProperty().initDouble("Value", &value, 0, 10, 1, 0));
    run([&] {
        window.selectProperty(unitRow);
        findChildren<wxOwnerDrawnComboBox>(grid).back()->Popup();
        pressKeys("Up Escape");
        EXPECT_TRUE(window.IsShown());

        clickValue(valueRow);
        pressKeys("ctrl+a 7");
        clickAt(*window.FindWindow(wxID_OK), {10, 10});
        EXPECT_TRUE(window.accepted());
    });
    EXPECT_EQ(unit, 1);
    EXPECT_EQ(value, 7);
}

TEST_F(PropertyWindow, EscapeTakesBackATypedValueBeforeItCancelsTheDialog)
{
    int count = 1;
    eProperty* row = window.add(eProperty().initInt("Count", &count, 0, 10));
    const int result = run([&] {
        for (const char* keys : {"Escape", "Return Escape"}) {
            type(row, "77", keys);
            ASSERT_TRUE(window.IsShown()) << keys;
            EXPECT_EQ(grid.GetEditorTextCtrl()->GetValue(), "1") << keys;
        }
        pressKeys("Escape");
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(count, 1);
}

TEST(PropertyWindowEnd, AnEditStillOpenWhenTheWindowGoesIsDropped)
{
    int count = 1;
    auto* window = new eTestWindow;
    eProperty* row = window->add(eProperty().initInt("Count", &count, 0, 10));
    showAndWait(*window);
    window->selectProperty(row);
    pressKeys("ctrl+a BackSpace");
    typeText("7");
    delete window;
    EXPECT_EQ(count, 1);
}

TEST_F(PropertyWindow, ADisabledRowDoesNotLookSelected)
{
    bool flag = false;
    eProperty* row = window.add(eProperty().initBool("Flag", &flag));
    window.enableProperty(row, false);
    run([&] {
        clickValue(row, 100);
        ASSERT_EQ(grid.GetSelection(), row->gridProperty);
        const wxImage picture = captureWindow(&grid);
        const int y = row->gridProperty->GetY() + grid.GetRowHeight() / 2;
        EXPECT_EQ(picture.GetBlue(grid.GetSplitterPosition() - 10, y), kWindowBackground.rgb().blue);
    });
}

TEST_F(PropertyWindow, RowsAreInsertedAndRemovedWhateverTheirLabels)
{
    bool flags[3] = {};
    eProperty rows[3];
    eProperty blank;
    window.addCategory("Panel properties");
    grid.addProperty(&rows[0].initBool("Same", &flags[0]));
    grid.insertProperty(&rows[1].initBool("Same", &flags[1]), 0);
    grid.insertProperty(&rows[2].initBool("Same", &flags[2]), 2);
    grid.addProperty(&blank);
    grid.removeProperty(&blank);
    EXPECT_THAT(grid.rows(), ElementsAre(&rows[1], &rows[0], &rows[2]));
    EXPECT_EQ(rows[1].gridProperty->GetY(), 2 * grid.GetRowHeight());

    grid.removeProperty(&rows[0]);
    grid.ChangePropertyValue(rows[2].gridProperty, true);
    EXPECT_THAT(flags, ElementsAre(false, false, true));
    EXPECT_THAT(grid.rows(), ElementsAre(&rows[1], &rows[2]));
    grid.Clear();
    EXPECT_EQ(rows[1].gridProperty, nullptr);
}

TEST(PropertyWindowFrame, IsSizedByTheScaleAndItsRows)
{
    useTextScale(144);
    bool flag = false;
    ePropertyWindow window(nullptr, "Options", eButtonMode::OkOnly);
    window.addCategory("General");
    window.add(eProperty().initBool("Flag", &flag));
    EXPECT_EQ(findChildren<wxButton>(window).size(), 1U);
    onNextDialog([&](wxDialog&) {
        EXPECT_EQ(window.GetClientSize(), wxSize(675, 3 * window.grid().GetRowHeight() + 135));
        EXPECT_EQ(window.grid().GetSplitterPosition(), 225);
        window.Close();
    });
    EXPECT_EQ(window.showModal(450), wxID_CANCEL);
    EXPECT_FALSE(window.accepted());
}

TEST(CellRenderer, ASelectedCellIsReadableInBothSchemesUnlessDisabled)
{
    using Renderer = eDarkModePGRenderer;
    for (const bool dark : {false, true}) {
        theDarkModeOn = dark;
        EXPECT_EQ(Renderer::colours(Renderer::Selected), (eCellColours{{255, 255, 255}, {0, 122, 204}}));
        EXPECT_EQ(Renderer::colours(Renderer::Selected | Renderer::Disabled),
                  (eCellColours{{160, 160, 160}, kWindowBackground.rgb()}));
    }
}

}  // namespace
