#include "Support/Logs/Noise.h"
#include "UI/Graph/Paint/PaintTools.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

/// Crowded lines of one direction: side by side, overlapping, repeated and apart, of several lengths.
std::vector<wxRect> crowdedLines(bool upright, int count)
{
    std::vector<wxRect> lines;
    for (int i = 0; i < count; ++i) {
        const int across = static_cast<int>(40 + 30 * whiteNoise(1, i));
        const int start = whiteNoise(2, i) > 0 ? 3 : static_cast<int>(20 * whiteNoise(3, i));
        const int length = whiteNoise(4, i) > 0 ? 50 : static_cast<int>(40 + 30 * whiteNoise(5, i));
        lines.push_back(upright ? wxRect(across, start, 1, length) : wxRect(start, across, length, 1));
    }
    return lines;
}

std::vector<unsigned char> pixelsOf(const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(90, 80, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    return {image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight()};
}

}  // namespace

TEST(PatternLines, ManyAtOnceDrawWhatEachDrawsAlone)
{
    for (const bool upright : {true, false}) {
        for (const std::string_view pattern : {kDotted, kDotDashed}) {
            const std::vector<wxRect> lines = crowdedLines(upright, 300);
            const auto together = pixelsOf([&](wxDC& dc) { drawPatternLines(dc, lines, *wxRED, pattern); });
            const auto alone = pixelsOf([&](wxDC& dc) {
                for (const wxRect& line : lines)
                    drawPatternLines(dc, {&line, 1}, *wxRED, pattern);
            });
            EXPECT_TRUE(together == alone) << "upright " << upright << ", pattern " << pattern;
            EXPECT_NE(together, pixelsOf([](wxDC&) {}));
        }
    }
}

TEST(PatternLines, RepeatThePatternFromEveryMultipleOfItsLengthAtAnyDensityAndOrigin)
{
    const auto pixelsAt = [](int density, const std::function<void(wxDC&)>& draw) {
        wxBitmap bitmap;
        bitmap.CreateWithDIPSize(wxSize(90, 80), density, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetDeviceOrigin(7, -5);
            draw(dc);
        }
        const wxImage image = bitmap.ConvertToImage();
        return std::vector<unsigned char>(image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight());
    };
    for (const int density : {1, 2}) {
        for (const bool upright : {true, false}) {
            for (const std::string_view pattern : {kDotted, kShortDashed, kDotDashed}) {
                const std::vector<wxRect> lines = crowdedLines(upright, 40);
                // Each pixel by itself, wherever its coordinate along the line falls in the pattern.
                const auto expected = pixelsAt(density, [&](wxDC& dc) {
                    dc.SetPen(*wxTRANSPARENT_PEN);
                    dc.SetBrush(*wxRED_BRUSH);
                    const auto period = static_cast<int>(pattern.size());
                    for (const wxRect& line : lines) {
                        for (int x = line.x; x < line.GetRight() + 1; ++x) {
                            for (int y = line.y; y < line.GetBottom() + 1; ++y) {
                                if (pattern[((upright ? y : x) % period + period) % period] == '#')
                                    dc.DrawRectangle(x, y, 1, 1);
                            }
                        }
                    }
                });
                EXPECT_TRUE(pixelsAt(density, [&](wxDC& dc) { drawPatternLines(dc, lines, *wxRED, pattern); }) ==
                            expected)
                    << "density " << density << ", upright " << upright << ", pattern " << pattern;
            }
        }
    }
}
