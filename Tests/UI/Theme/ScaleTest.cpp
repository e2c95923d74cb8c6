#include "UI/Theme/Scale.h"

#include "Support/Gui/Windows.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Theme/DialogLayout.h"

namespace {

/// Designed with controls that are lower than this toolkit can draw them.
struct eCrampedDialog : wxDialog {
    eCrampedDialog() : wxDialog(nullptr, wxID_ANY, "Cramped", wxDefaultPosition, {416, 100})
    {
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        buttons->Add(ok, 0, wxALL, 5);
        buttons->Add(cancel, 0, wxALL, 5);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(text, 0, wxALL, 5);
        sizer->Add(buttons, 0, wxALIGN_RIGHT);
        SetSizer(sizer);
        cancel->Disable();
        applyDialogTheme(this, true);
    }

    wxTextCtrl* text = new wxTextCtrl(this, wxID_ANY, "Some text", wxDefaultPosition, {300, 20});
    wxButton* ok = new wxButton(this, wxID_OK, "A label that is long", wxDefaultPosition, {60, 23});
    wxButton* cancel = new wxButton(this, wxID_CANCEL);
};

}  // namespace

TEST(Scale, FollowsTheResolution)
{
    const std::tuple<int, const char*, int, int> cases[] = {{96, "16x16/", 100, 20},  {110, "16x16/", 115, 22},
                                                            {111, "20x20/", 116, 22}, {144, "24x24/", 150, 29},
                                                            {168, "28x28/", 175, 33}, {192, "32x32/", 200, 38}};
    for (const auto& [dpi, folder, hundred, tabHeight] : cases) {
        SCOPED_TRACE(dpi);
        useTextScale(dpi);
        EXPECT_EQ(iconFolderForScale(), folder);
        EXPECT_EQ(toDevicePixels(100), hundred);
        EXPECT_EQ(toDesignPixels(hundred), 100);
        EXPECT_EQ(toDevicePixels(65535), 65535);
        EXPECT_EQ(scaledX(-1), -1);
        EXPECT_EQ(theTabHeight, tabHeight);
    }
}

TEST(DialogLayout, ScalesADialogWithoutClippingItsControls)
{
    std::vector<int> textWidths;
    for (const int dpi : {96, 144}) {
        useTextScale(dpi);
        eCrampedDialog dialog;
        rescaleDialog(&dialog);
        showAndWait(dialog);
        saveScreenshot(dialog, wxString::Format("rescaled-%d", dpi));

        textWidths.push_back(dialog.ok->GetTextExtent("A label that is long").x);
        EXPECT_EQ(dialog.text->GetSize().x, 300 * dpi / 96);
        EXPECT_GT(dialog.ok->GetSize().x, textWidths.back());
        EXPECT_GE(dialog.ok->GetSize().y, dialog.cancel->GetSize().y);
        EXPECT_NEAR(dialog.GetClientSize().x, 400 * dpi / 96, 4);
        EXPECT_EQ(dialog.GetClientSize().y, sumShownItemHeights(dialog.GetSizer()));
    }
    EXPECT_NEAR(textWidths[1], textWidths[0] * 1.5, 12);
}

TEST(DialogLayout, GrowsAboutTheCentreAndStaysOnTheScreen)
{
    wxDialog dialog(nullptr, wxID_ANY, "Growing", {100, 100}, {300, 200}, wxBORDER_NONE);
    dialog.SetSizer(new wxBoxSizer(wxVERTICAL));
    dialog.GetSizer()->Add(0, 300);
    fitDialogToContent(&dialog, false, 400);
    EXPECT_EQ(dialog.GetRect(), wxRect(50, 50, 400, 300));

    dialog.GetSizer()->Add(0, 5000);
    fitDialogToContent(&dialog, true);
    EXPECT_EQ(dialog.GetSize(), wxSize(400, workArea().height - 6));
}
