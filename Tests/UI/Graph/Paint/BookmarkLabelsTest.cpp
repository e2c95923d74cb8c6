#include "Support/Gui/RecordingDC.h"
#include "Support/Gui/Windows.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/KeptPictures.h"
#include "UI/Graph/Paint/Overlays.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Theme/DirectFill.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <random>

namespace {

const wxSize kPicture(220, 70);

/// Letters of several widths, a space, digits, punctuation and letters beyond ASCII.
const wxString kCharacters = wxString::FromUTF8("aeimWwTj fgy0123.,-_()KnockéüßΩ");

wxString randomText(std::mt19937& random, int longest)
{
    wxString text;
    const int length = std::uniform_int_distribution(0, longest)(random);
    std::uniform_int_distribution<std::size_t> pick(0, kCharacters.length() - 1);
    for (int i = 0; i < length; ++i)
        text += kCharacters[pick(random)];
    return text;
}

wxColour randomColour(std::mt19937& random)
{
    std::uniform_int_distribution channel(0, 255);
    return {static_cast<unsigned char>(channel(random)), static_cast<unsigned char>(channel(random)),
            static_cast<unsigned char>(channel(random))};
}

/// What a plot holds under its labels: its background, traces drawn with anti-aliasing, bookmark bands with their
/// dot-dashed edges, and scattered pixels of any colour. The same seed draws the same.
void drawBackground(wxDC& dc, std::uint32_t seed)
{
    std::mt19937 random(seed);
    fillRect(dc, wxRect(kPicture), kPlotBackground());
    const wxColour bands[] = {wxColour(51, 68, 51),    wxColour(84, 84, 51), wxColour(84, 51, 51),
                              wxColour(224, 240, 240), wxColour(64, 64, 80), wxColour(50, 50, 50)};
    std::uniform_int_distribution x(0, kPicture.x);
    for (int i = 0; i < 3; ++i) {
        const int left = x(random);
        const wxRect band(left, 0, std::uniform_int_distribution(1, 80)(random), kPicture.y);
        fillRect(dc, band, bands[std::uniform_int_distribution(0, 5)(random)]);
        const wxRect edges[] = {{band.x, 0, 1, band.height}, {band.GetRight() + 1, 0, 1, band.height}};
        drawPatternLines(dc, edges, randomColour(random), kDotDashed);
    }
    std::uniform_int_distribution y(0, kPicture.y);
    for (int trace = 0; trace < 3; ++trace) {
        std::vector<wxPoint> points;
        for (int i = 0; i <= 12; ++i)
            points.emplace_back(i * kPicture.x / 12, y(random));
        dc.SetPen(wxPen(randomColour(random), std::uniform_int_distribution(1, 2)(random)));
        dc.DrawLines(static_cast<int>(points.size()), points.data());
    }
    for (int i = 0; i < 300; ++i)
        fillRect(dc, {x(random), y(random), 1, 1}, randomColour(random));
}

/// The picture with the label drawn over the background, at a pixel density, the drawing clipped to an area.
wxImage labelled(int density, std::uint32_t seed, const wxRect& clip, const std::function<void(wxDC&)>& drawLabel)
{
    wxBitmap bitmap;
    bitmap.CreateWithDIPSize(kPicture, density, 24);
    {
        wxMemoryDC dc(bitmap);
        drawBackground(dc, seed);
        const wxDCClipper clipper(dc, clip);
        drawLabel(dc);
    }
    return bitmap.ConvertToImage();
}

/// The largest difference of one channel between the pictures.
int largestDifference(const wxImage& one, const wxImage& other)
{
    const std::size_t bytes = std::size_t{3} * one.GetWidth() * one.GetHeight();
    int largest = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        largest = std::max(largest, std::abs(one.GetData()[i] - other.GetData()[i]));
    return largest;
}

class BookmarkLabels : public testing::Test {
protected:
    void TearDown() override
    {
        useTextScale(96);
        setColourScheme(true);
    }
};

}  // namespace

TEST_F(BookmarkLabels, KeptLabelsLaidOverAnyBackgroundEqualTheToolkitsText)
{
    std::mt19937 random(20261229);
    int drawnCases = 0;
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        for (const bool dark : {true, false}) {
            setColourScheme(dark);
            for (int i = 0; i < 40; ++i) {
                eBookmarkLabel label{randomText(random, 14), randomText(random, 10), randomColour(random),
                                     std::nullopt};
                const int look = std::uniform_int_distribution(0, 3)(random);
                if (look == 1)
                    label.lapDot = kBaseLapMark();
                else if (look == 2)
                    label.lapDot = kComparedLapMark();
                if (std::uniform_int_distribution(0, 1)(random) == 0)
                    label.colour = dark ? wxColour(40, 237, 40) : wxColour(32, 32, 128);
                const wxPoint at(std::uniform_int_distribution(-30, 160)(random),
                                 std::uniform_int_distribution(-8, 50)(random));
                const int density = std::uniform_int_distribution(1, 2)(random);
                const auto seed = static_cast<std::uint32_t>(random());
                // Now and then the plot's clip cuts the label.
                const wxRect clip = std::uniform_int_distribution(0, 2)(random) == 0
                                        ? wxRect(std::uniform_int_distribution(0, 120)(random), 5, 80, 40)
                                        : wxRect(kPicture);

                const wxImage written =
                    labelled(density, seed, clip, [&](wxDC& dc) { writeBookmarkLabel(dc, label, at); });
                const wxImage laid = labelled(density, seed, clip, [&](wxDC& dc) {
                    ASSERT_TRUE(eDirectFill(dc, {}).isAvailable());
                    layBookmarkLabel(dc, label, at);
                });
                const wxString name = label.title + " " + label.text;
                EXPECT_LE(largestDifference(written, laid), 1)
                    << name << " at " << at.x << "," << at.y << ", dpi " << dpi << ", density " << density << ", dark "
                    << dark << ", dot " << look;
                // For a person to look at: the toolkit's text above, the kept picture below.
                if (wxString folder; i < 3 && wxGetEnv("TRACEMILL_SCREENSHOTS", &folder)) {
                    wxImage both(written.GetWidth(), 2 * written.GetHeight());
                    both.Paste(written, 0, 0);
                    both.Paste(laid, 0, written.GetHeight());
                    both.SaveFile(
                        wxString::Format("%s/bookmark-label-%d-%s-%d.png", folder, dpi, dark ? "dark" : "light", i),
                        wxBITMAP_TYPE_PNG);
                }
                if (largestDifference(written, labelled(density, seed, clip, [](wxDC&) {})) > 0)
                    ++drawnCases;
            }
        }
    }
    // Most labels cover some of the picture: the comparison is not between two empty drawings.
    EXPECT_GT(drawnCases, 150);
}

TEST_F(BookmarkLabels, EachPictureIsDrawnOnceUntilTheTextScaleOrDensityChanges)
{
    eKeptPictures pictures;
    int drawings = 0;
    const auto reach = [](wxDC&) { return wxRect(0, 0, 6, 3); };
    const auto drawing = [&](wxDC& dc, wxPoint at) {
        ++drawings;
        fillRect(dc, {at.x, at.y, 6, 3}, *wxRED);
    };
    const auto drawAt = [&](int density, wxPoint at, const wxString& key = "red") {
        wxBitmap bitmap;
        bitmap.CreateWithDIPSize(wxSize(40, 20), density, 24);
        wxMemoryDC dc(bitmap);
        fillRect(dc, wxRect(0, 0, 40, 20), *wxBLUE);
        const eKeptPictures::ePicture* picture = pictures.find(dc, graphScaleFont(), key, reach, drawing);
        EXPECT_TRUE(picture);
        if (picture) {
            EXPECT_EQ(picture->reach, reach(dc));
            eKeptPictures::lay(dc, *picture, at);
        }
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };

    // Made on black and on white once, then only laid.
    for (int x = 0; x < 30; ++x) {
        const wxImage image = drawAt(1, {x, 5});
        ASSERT_EQ(image.GetRed(x + 5, 7), 255) << x;
        ASSERT_EQ(image.GetBlue(x + 6, 7), 255) << x;
        ASSERT_EQ(image.GetBlue(x + 5, 8), 255) << x;
    }
    EXPECT_EQ(drawings, 2);
    const wxImage dense = drawAt(2, {3, 5});
    EXPECT_EQ(drawings, 4);
    EXPECT_EQ(dense.GetRed(2 * 8 + 1, 2 * 7 + 1), 255);
    EXPECT_EQ(dense.GetBlue(2 * 9 + 1, 2 * 7 + 1), 255);
    useTextScale(144);
    drawAt(2, {3, 5});
    EXPECT_EQ(drawings, 6);
    EXPECT_EQ(pictures.size(), 1U);

    // Many distinct pictures are kept up to a bound.
    for (int i = 0; i < 1000; ++i)
        drawAt(1, {3, 5}, wxString::Format("red %d", i));
    EXPECT_LE(pictures.size(), 256U);
    // One that is used at every turn stays kept while many others come and go.
    const int before = drawings;
    for (int i = 0; i < 1000; ++i) {
        drawAt(1, {3, 5}, wxString::Format("blue %d", i));
        drawAt(1, {3, 5}, "in use");
    }
    EXPECT_EQ(drawings, before + 2 * 1000 + 2);
    EXPECT_LE(pictures.size(), 256U);

    // A context whose pixels cannot be written straight gets none.
    eRecordingDC recording(wxSize(40, 20));
    EXPECT_FALSE(pictures.find(recording, graphScaleFont(), "red", reach, drawing));
}

TEST_F(BookmarkLabels, KeptTextsEqualTheToolkitsTextInEachFontAndColour)
{
    // Few texts and colours, so that each comes again in other fonts and colours; more fonts than are kept at once.
    std::mt19937 random(20261230);
    std::vector<wxString> texts{"Knock 3 (cyl)"};
    for (int i = 0; i < 11; ++i)
        texts.push_back(randomText(random, 12));
    const wxColour colours[] = {wxColour(220, 220, 220), *wxBLACK, wxColour(40, 237, 40), wxColour(255, 0, 0)};
    int drawnCases = 0;
    for (const int dpi : {96, 144}) {
        useTextScale(dpi);
        const wxFont fonts[] = {graphScaleFont(), graphLegendFont(), graphLegendFont().Bold(), graphScaleFont().Bold(),
                                graphScaleFont().Italic()};
        for (int i = 0; i < 160; ++i) {
            // First one text in each font in turn, then any.
            const bool inTurn = i < 10;
            const wxString& text =
                inTurn ? texts.front() : texts[std::uniform_int_distribution<std::size_t>(0, texts.size() - 1)(random)];
            const wxFont& font = fonts[inTurn ? i % 5 : std::uniform_int_distribution(0, 4)(random)];
            const wxColour& colour = colours[inTurn ? 0 : std::uniform_int_distribution(0, 3)(random)];
            const wxPoint at(std::uniform_int_distribution(-30, 180)(random),
                             std::uniform_int_distribution(-8, 60)(random));
            const int density = std::uniform_int_distribution(1, 2)(random);
            const auto seed = static_cast<std::uint32_t>(random());
            const wxRect clip = std::uniform_int_distribution(0, 2)(random) == 0
                                    ? wxRect(std::uniform_int_distribution(0, 120)(random), 5, 80, 40)
                                    : wxRect(kPicture);
            const auto write = [&](void (*draw)(wxDC&, const wxString&, int, int)) {
                return [&, draw](wxDC& dc) {
                    useText(dc, font, colour);
                    draw(dc, text, at.x, at.y);
                };
            };
            const wxImage written = labelled(density, seed, clip, write(drawText));
            const wxImage laid = labelled(density, seed, clip, write(drawKeptText));
            EXPECT_LE(largestDifference(written, laid), 1)
                << "'" << text << "' at " << at.x << "," << at.y << " in " << font.GetNativeFontInfoDesc() << ", "
                << colour.GetAsString() << ", dpi " << dpi << ", density " << density;
            if (largestDifference(written, labelled(density, seed, clip, [](wxDC&) {})) > 0)
                ++drawnCases;
        }
    }
    EXPECT_GT(drawnCases, 150);
}
