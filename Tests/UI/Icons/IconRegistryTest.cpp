#include "UI/Icons/IconRegistry.h"

#include "Engine/Base/Palette.h"
#include "Engine/Channels/ChannelGroup.h"
#include "Platform/Paths.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Icons/ChannelIcons.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/IconFiles.h"

#include <cstring>

namespace {

/// Red, green, blue and alpha.
std::array<int, 4> pixelOf(const wxBitmap& bitmap, int x = 0, int y = 0)
{
    const wxImage image = bitmap.ConvertToImage();
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
            image.HasAlpha() ? image.GetAlpha(x, y) : 255};
}

auto is(int red, int green, int blue, int alpha = 255)
{
    return testing::ElementsAre(red, green, blue, alpha);
}

/// Puts a picture of one colour into a data folder of the test's own.
void provide(const wxString& file, eRgb colour, wxSize size = {16, 16})
{
    setDataPath(sandbox().path("data"));
    wxImage image(size);
    image.SetRGB(wxRect(size), colour.red, colour.green, colour.blue);
    const wxString path = dataPath("Resources/Bitmaps/Icons/" + file + ".png");
    ASSERT_TRUE(ensureFolder(wxFileName(path).GetPath()) && savePng(image, path));
}

int inkOf(const wxImage& image)
{
    const std::span<const std::uint8_t> alpha(image.GetAlpha(),
                                              image.HasAlpha() ? image.GetWidth() * image.GetHeight() : 0);
    return static_cast<int>(std::ranges::count_if(alpha, [](int level) { return level > 100; }));
}

}  // namespace

TEST(Icons, AreAllDrawnInEverySize)
{
    ASSERT_EQ(theIconRegistry.entries().size(), 214U + 43U);
    for (const int size : {16, 20, 24, 28, 32}) {
        const wxString folder = wxString::Format("%dx%d/", size, size);
        EXPECT_EQ(loadIconFile(folder, "category_background").GetSize(), wxSize(size, size));
        for (const auto& entry : theIconRegistry.entries())
            EXPECT_TRUE(loadIconFile(folder, entry->name()).IsOk()) << folder << entry->name();
    }
    for (const auto& entry : theIconRegistry.entries())
        EXPECT_EQ(inkOf(entry->currentBitmap().ConvertToImage()) > 10, entry->name() != "empty") << entry->name();
}

TEST(Icons, HaveAVariantForEachScheme)
{
    for (const char* name : {"undefined", "dots", "new", "stopLog"})
        provide(wxString("16x16/") + name, {10, 20, 30});

    EXPECT_THAT(pixelOf(theIconRegistry.getBitmap("dots")), is(245, 235, 225));
    EXPECT_THAT(pixelOf(theIconRegistry.getBitmap("new")), is(10, 20, 30));
    EXPECT_THAT(pixelOf(theIconRegistry.getIcon("stopLog")), is(122, 193, 255));
    EXPECT_TRUE(theIconRegistry.getBitmap("New").IsSameAs(theIconRegistry.getBitmap("undefined")));
    EXPECT_EQ(pixelOf(theIconRegistry.getDisabledBitmap("new"))[3], 85);

    theDarkIconsAllowed = false;
    EXPECT_THAT(pixelOf(theIconRegistry.getBitmap("dots")), is(10, 20, 30));
    EXPECT_THAT(pixelOf(theIconRegistry.getBitmap("new")), is(0, 0, 0));
}

TEST(Icons, DrawnInGreyStandOutInBothSchemes)
{
    const auto darkInkOf = [](const char* name) {
        const wxImage image = theIconRegistry.getBitmap(name).ConvertToImage();
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x)
                count += image.GetAlpha(x, y) > 100 && image.GetGreen(x, y) < 100;
        }
        return count;
    };
    theDarkIconsAllowed = false;
    EXPECT_EQ(darkInkOf("zoomIn"), 0);

    theDarkModeOn = false;
    EXPECT_EQ(darkInkOf("zoomIn"), inkOf(loadIconImage("zoomIn")));
    EXPECT_EQ(darkInkOf("statusOk"), 0) << "colours stay";
}

TEST(Icons, FallBackToOtherFoldersAndThenToNothing)
{
    provide("16x16/undo", {}, {16, 12});
    provide("Other/redo", {}, {50, 40});
    useTextScale(144);

    EXPECT_EQ(theIconRegistry.getBitmap("undo").GetSize(), wxSize(24, 24));
    EXPECT_EQ(theIconRegistry.getBitmap("redo").GetSize(), wxSize(50, 40));
    for (const char* name : {"dots", "group", "category_fuel"}) {
        EXPECT_FALSE(theIconRegistry.getIcon(name).IsOk());
        EXPECT_FALSE(theIconRegistry.getDisabledBitmap(name).IsOk());
    }
    EXPECT_EQ(theIconRegistry.colourSwatches("category_fuel").size(), 8U);
}

TEST(Icons, ASmallerToolTakesThePictureDrawnAtItsSizeRatherThanABlurredOne)
{
    useTextScale(144);
    const auto samePixels = [](const wxImage& a, const wxImage& b) {
        if (a.GetSize() != b.GetSize() || a.HasAlpha() != b.HasAlpha())
            return false;
        const std::size_t pixels = std::size_t{1} * a.GetWidth() * a.GetHeight();
        return std::memcmp(a.GetData(), b.GetData(), 3 * pixels) == 0 &&
               (!a.HasAlpha() || std::memcmp(a.GetAlpha(), b.GetAlpha(), pixels) == 0);
    };
    for (const char* name : {"zoomIn", "zoomOut", "zoomExtent", "followCursor"}) {
        for (const int side : {16, 20}) {
            const wxBitmap tool = theIconRegistry.getBitmapOfSide(name, side);
            EXPECT_TRUE(samePixels(tool.ConvertToImage(), loadIconFile(wxString::Format("%dx%d/", side, side), name)))
                << name << " at " << side;
        }
        EXPECT_EQ(theIconRegistry.getBitmapOfSide(name, 24).GetHeight(), 24) << name;
    }
    // Where no folder has it at that size, the scale's own picture is made smaller.
    provide("24x24/undo", {10, 20, 30}, {24, 24});
    EXPECT_EQ(theIconRegistry.getBitmapOfSide("undo", 18).GetSize(), wxSize(18, 18));
    EXPECT_THAT(pixelOf(theIconRegistry.getBitmapOfSide("undo", 18), 9, 9), is(10, 20, 30));
    EXPECT_EQ(theIconRegistry.getBitmapOfSide("undo", 16).GetHeight(), 16);
}

TEST(Icons, OfCategoriesTakeTheBackgroundOrAPaletteColour)
{
    useTextScale(96);  // the background is looked for in the folder of the scale only
    provide("16x16/category_background", {1, 2, 3}, {16, 8});
    provide("16x16/category_fuel", {255, 255, 255});
    provide("16x16/category_other", {0, 255, 0});
    EXPECT_THAT(pixelOf(groupIcon(eChannelGroup("Fuel")), 5, 7), is(1, 2, 3));
    EXPECT_THAT(pixelOf(groupIcon(eChannelGroup("Fuel")), 5, 8), is(0, 0, 0));
    EXPECT_EQ(pixelOf(groupIcon(eChannelGroup("Unheard of")))[3], 182);
    EXPECT_THAT(pixelOf(groupIcon(eChannelGroup("Fuel"), 2)), is(30, 144, 255));

    const wxBitmap before = theIconRegistry.colourSwatches("category_fuel")[0];
    theIconRegistry.rebuildCategoryIcons();
    EXPECT_TRUE(before.IsSameAs(theIconRegistry.colourSwatches("category_fuel")[0]));

    theGraphPalette.assign(std::vector<eRgb>(9, {7, 8, 9}));
    const std::vector<wxBitmap> swatches = theIconRegistry.colourSwatches("category_fuel");
    ASSERT_EQ(swatches.size(), 9U);
    EXPECT_THAT(pixelOf(swatches[8]), is(7, 8, 9));
    EXPECT_TRUE(theIconRegistry.colourSwatches("category_none").empty());
}

TEST(Icons, MakeAContactSheet)
{
    constexpr int kColumns = 28;
    for (const int dpi : {96, 144}) {
        useTextScale(dpi);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Icons");
        frame->SetBackgroundColour(kToolBarBackground());
        auto* sizer = new wxFlexGridSizer(kColumns, 12, 12);
        auto* pictures = new wxBoxSizer(wxHORIZONTAL);  // the few that are larger than an icon
        for (const auto& entry : theIconRegistry.entries()) {
            auto* bitmap = new wxStaticBitmap(frame, wxID_ANY, entry->currentBitmap());
            if (entry->currentBitmap().GetHeight() <= 32)
                sizer->Add(bitmap);
            else
                pictures->Add(bitmap, 0, wxRIGHT, 12);
        }
        auto* sheet = new wxBoxSizer(wxVERTICAL);
        sheet->Add(sizer);
        sheet->Add(pictures, 0, wxTOP, 12);
        frame->SetSizerAndFit(sheet);
        showAndWait(*frame);
        saveScreenshot(*frame, wxString::Format("icons-%d", dpi));
        EXPECT_EQ(frame->GetClientSize().x, kColumns * (16 * dpi / 96 + 12) - 12);
    }
}
