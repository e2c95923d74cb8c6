#include "UI/Theme/Colours.h"

#include "UI/Theme/ColourRamp.h"
#include "UI/Theme/DarkMode.h"

TEST(ColourRamp, HasThreeVariants)
{
    const std::tuple<int, std::size_t, eRgb> cases[] = {
        {0, 0, {1, 255, 0}},   {0, 127, {255, 255, 0}}, {0, 128, {255, 254, 0}}, {0, 255, {255, 0, 0}},
        {1, 9, {9, 100, 255}}, {2, 0, {0, 2, 253}},     {2, 63, {0, 128, 126}},  {2, 126, {0, 254, 0}},
        {2, 127, {1, 253, 0}}, {3, 191, {129, 125, 0}}, {-1, 253, {253, 1, 0}},  {2, 255, {255, 0, 0}},
    };
    for (const auto& [variant, step, colour] : cases)
        EXPECT_EQ(eColourRamp(variant).colours()[step], colour) << variant << " " << step;
    EXPECT_EQ(eColourRamp().colour(7, 0.5F, 0.5F), (eRgb{127, 63, 63}));
}

TEST(Colours, FadeTowardsWhite)
{
    EXPECT_EQ(toRgb(interpolateColour({30, 144, 255}, 0.5)), (eRgb{142, 199, 255}));
}

TEST(Colours, ThemeADialogAndItsDirectChildren)
{
    wxDialog dialog(nullptr, wxID_ANY, "Theme");
    const auto* label = new wxStaticText(&dialog, wxID_ANY, "Name");
    auto* panel = new wxPanel(&dialog);
    const auto* grandchild = new wxButton(panel, wxID_OK);

    applyDialogTheme(&dialog, true);
    EXPECT_EQ(label->GetBackgroundColour(), wxColour(25, 25, 25));
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(37, 37, 37));
    EXPECT_FALSE(grandchild->UseBackgroundColour());

    setColourScheme(false);
    applyDialogTheme(&dialog, false);
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(244, 254, 255));
    EXPECT_EQ(label->GetForegroundColour(), *wxBLACK);
}

TEST(DarkMode, DarkensTheToolkitsOwnColours)
{
    EXPECT_TRUE(theWindowsDarkModeActive);
    EXPECT_LT(systemColour(wxSYS_COLOUR_WINDOW).GetLuminance(), 0.3);
    EXPECT_GT(systemColour(wxSYS_COLOUR_WINDOWTEXT).GetLuminance(), 0.7);
}
