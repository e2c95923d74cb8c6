#include "UI/Theme/Colours.h"

#include "Engine/Base/Contrast.h"
#include "Engine/Base/Palette.h"
#include "UI/Analysis/CursorColours.h"
#include "UI/Charts/Chart.h"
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

TEST(Colours, EveryPaletteColourCanBeReadOnEitherSchemesBackgrounds)
{
    EXPECT_DOUBLE_EQ(contrastRatio({0, 0, 0}, {255, 255, 255}), 21);
    EXPECT_DOUBLE_EQ(contrastRatio({30, 144, 255}, {30, 144, 255}), 1);

    // The light scheme's legend panel: its grey laid at 200/255 over the plot.
    constexpr eRgb kLightLegend{240, 240, 238};
    // The defaults, two of the user's own (white would vanish, black needs no change) and pale ones.
    std::vector<eRgb> colours = theGraphPalette.colours();
    colours.insert(colours.end(), {{255, 255, 255}, {0, 0, 0}, {255, 255, 0}, {200, 255, 200}});
    theGraphPalette.assign(colours);
    for (int index = 0; index < theGraphPalette.size(); ++index) {
        const eRgb own = theGraphPalette.colour(index);
        setColourScheme(true);
        EXPECT_EQ(toRgb(graphColour(index)), own) << index;
        if (index < 8)
            EXPECT_GE(contrastRatio(own, kWindowBackground.dark), kLeastContrastOnLight) << index;

        setColourScheme(false);
        const eRgb drawn = toRgb(graphColour(index));
        EXPECT_EQ(toRgb(paletteColour(index)), own) << index;
        for (const eRgb background : {kControlBackground.light, kWindowBackground.light})
            EXPECT_GE(contrastRatio(drawn, background), kLeastContrastOnLight) << index;
        EXPECT_GE(contrastRatio(drawn, kLightLegend), 3.0) << index;
        // The same hue, only darker, and no darker than it needs to be.
        EXPECT_LE(drawn.red, own.red);
        EXPECT_LE(drawn.green, own.green);
        EXPECT_LE(drawn.blue, own.blue);
        if (contrastRatio(own, kWindowBackground.light) >= kLeastContrastOnLight)
            EXPECT_EQ(drawn, own) << index;
        else
            EXPECT_LT(contrastRatio(drawn, kWindowBackground.light), kLeastContrastOnLight + 0.2) << index;
    }
    setColourScheme(true);
    theGraphPalette.setDefault();
}

TEST(Colours, LapMarksCursorsAndChartSeriesCanBeReadOnTheLightSchemesBackgrounds)
{
    // The dark scheme keeps its own colours.
    EXPECT_EQ(kBaseLapMark.dark, (eRgb{235, 0, 0}));
    EXPECT_EQ(kComparedLapMark.dark, (eRgb{221, 221, 221}));
    EXPECT_EQ(kCursorCross.dark, (eRgb{220, 220, 220}));

    std::vector<eRgb> light{kBaseLapMark.light, kComparedLapMark.light, kCursorCross.light};
    setColourScheme(false);
    for (std::size_t series = 0; series < 8; ++series)
        light.push_back(chartSeriesColour(series));
    setColourScheme(true);
    for (std::size_t series = 0; series < 8; ++series)
        EXPECT_EQ(chartSeriesColour(series), chartPaletteColour(series)) << series;

    for (const eRgb colour : light) {
        for (const eRgb background : {kControlBackground.light, kWindowBackground.light})
            EXPECT_GE(contrastRatio(colour, background), kLeastContrastOnLight)
                << int(colour.red) << "," << int(colour.green) << "," << int(colour.blue);
    }
}

TEST(DarkMode, TheToolkitsOwnControlsFollowTheScheme)
{
    for (const bool dark : {false, true}) {
        setColourScheme(dark);
        EXPECT_EQ(wxSystemSettings::GetAppearance().IsDark(), dark);
        EXPECT_EQ(systemColour(wxSYS_COLOUR_WINDOW).GetLuminance() < 0.3, dark);
        EXPECT_EQ(systemColour(wxSYS_COLOUR_WINDOWTEXT).GetLuminance() > 0.7, dark);
    }
}

TEST(DarkMode, DarkensTheToolkitsOwnColours)
{
    EXPECT_TRUE(theWindowsDarkModeActive);
    EXPECT_LT(systemColour(wxSYS_COLOUR_WINDOW).GetLuminance(), 0.3);
    EXPECT_GT(systemColour(wxSYS_COLOUR_WINDOWTEXT).GetLuminance(), 0.7);
}
