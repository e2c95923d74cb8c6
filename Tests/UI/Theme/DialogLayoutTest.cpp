#include "UI/Theme/DialogLayout.h"

#include "Support/Gui/Windows.h"

#include <gmock/gmock.h>
#include <wx/dialog.h>
#include <wx/frame.h>

namespace {

/// A laptop's screen in a corner of the larger virtual display, as the window test has it.
const wxRect kLaptop(0, 0, 1024, 600);

class DialogsOnASmallScreen : public testing::Test {
protected:
    void SetUp() override { overrideWorkArea(kLaptop); }
    void TearDown() override
    {
        overrideWorkArea(std::nullopt);
        destroyAllWindows();
    }

    /// A frame on the laptop's screen, with the window manager's frame around it.
    wxFrame& parentAt(const wxRect& place)
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Parent", place.GetPosition(), place.GetSize());
        showAndWait(*frame);
        return *frame;
    }
};

std::string describe(const wxRect& rect)
{
    return wxString::Format("%d,%d %dx%d", rect.x, rect.y, rect.width, rect.height).ToStdString();
}

}  // namespace

/// A dialog centred on a pane near an edge of the screen, or larger than the screen, is moved and made smaller to lie
/// within the work area, and centred on its parent where that leaves room.
TEST_F(DialogsOnASmallScreen, ADialogCentredOnItsParentStaysWithinTheWorkArea)
{
    struct eCase {
        wxRect parent;
        wxSize dialog;
    };
    for (const auto& [parent, size] : std::vector<eCase>{
             {{700, 350, 300, 200}, {400, 300}},   // a pane at the bottom right
             {{0, 0, 200, 150}, {400, 300}},       // at the top left
             {{100, 100, 800, 400}, {400, 300}},   // room enough around the centre
             {{300, 200, 300, 200}, {1500, 900}},  // larger than the screen
         }) {
        wxFrame& frame = parentAt(parent);
        auto* dialog = new wxDialog(&frame, wxID_ANY, "Settings", wxDefaultPosition, wxDefaultSize,
                                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        setSizeAndCentre(dialog, size);
        dialog->Show();
        const std::string where = describe(parent) + " " + describe(wxRect(size));
        EXPECT_TRUE(waitUntil([&] { return dialog->IsShownOnScreen() && kLaptop.Contains(dialog->GetScreenRect()); }))
            << where << ": " << describe(dialog->GetScreenRect());
        if (kLaptop.Contains(wxRect(parent.GetPosition() + (parent.GetSize() - size) / 2, size))) {
            const wxPoint centre = dialog->GetScreenRect().GetPosition() + dialog->GetSize() / 2;
            const wxPoint parentCentre = frame.GetScreenRect().GetPosition() + frame.GetSize() / 2;
            // Up to a title bar lower, where the desktop frames a dialog of a new kind as it shows.
            constexpr int kTitleBar = 30;
            EXPECT_LE(std::abs(centre.x - parentCentre.x), 2) << where;
            EXPECT_LE(std::abs(centre.y - parentCentre.y), kTitleBar) << where;
        }
        dialog->Destroy();
        frame.Destroy();
        pumpEvents();
    }
}

/// A window that grows beyond the work area after it shows, as the toolkit's file dialogs do when they take their
/// size from the text, is made smaller and moved inside again. One that the user moves stays where it was put.
TEST_F(DialogsOnASmallScreen, AWindowThatGrowsAfterItShowsIsKeptWithinTheWorkArea)
{
    auto* window = new wxFrame(nullptr, wxID_ANY, "Files", {100, 100}, {400, 300});
    keepWithinWorkArea(*window);
    showAndWait(*window);
    EXPECT_TRUE(kLaptop.Contains(window->GetScreenRect())) << describe(window->GetScreenRect());

    window->SetSize(300, 200, 1200, 800);
    EXPECT_TRUE(waitUntil([&] {
        return kLaptop.Contains(window->GetScreenRect()) && window->GetSize().x > kLaptop.width * 9 / 10;
    })) << describe(window->GetScreenRect());

    window->SetSize(100, 100, 400, 300);
    ASSERT_TRUE(waitUntil([&] { return window->GetSize() == wxSize(400, 300); }));
    window->Move(900, 100);
    EXPECT_TRUE(waitUntil([&] { return window->GetScreenRect().x >= 850; })) << describe(window->GetScreenRect());
    pumpEvents();
    EXPECT_GE(window->GetScreenRect().x, 850) << describe(window->GetScreenRect());
}
