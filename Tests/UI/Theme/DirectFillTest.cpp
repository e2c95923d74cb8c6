#include "UI/Theme/DirectFill.h"

#include "Support/Logs/Noise.h"
#include "UI/Theme/Colours.h"

#include <array>
#include <span>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

enum class eFill { Toolkit, OneByOne, AllAtOnce };

/// Narrow bars and wide bands, overlapping, many reaching beyond the bitmap.
std::vector<wxRect> crowdedAreas(int count)
{
    std::vector<wxRect> areas = {{-50, -50, 60, 58}, {12, 3, 1, 500}, {20, 20, 400, 2}, {900, 5, 3, 3}, {15, 9, 2, 1}};
    for (int i = 0; i < count; ++i) {
        const auto random = [i](int stream, double scale) { return static_cast<int>(scale * whiteNoise(stream, i)); };
        const bool isWide = whiteNoise(1, i) > 0.8;
        areas.emplace_back(40 + random(2, 60), 30 + random(3, 40), std::abs(random(4, isWide ? 90 : 17)) + 1,
                           std::abs(random(5, isWide ? 8 : 50)));
    }
    return areas;
}

/// Three colours that the layer tests fill over each other.
constexpr std::array<eRgb, 3> kLayerColours{{{200, 100, 7}, {9, 180, 60}, {30, 40, 250}}};
using eLayerAreas = std::array<std::vector<wxRect>, kLayerColours.size()>;

/// The areas as rectangles that `offset` moves to where the areas lie.
std::vector<ePixelRect> movedBack(std::span<const wxRect> areas, wxPoint offset)
{
    std::vector<ePixelRect> rects;
    for (const wxRect& area : areas)
        rects.push_back({area.x - offset.x, area.y - offset.y, area.width, area.height});
    return rects;
}

/// Each colour's areas filled as one layer, over the ones before it, each layer moved by an offset of its own.
void fillLayers(wxMemoryDC& dc, const eLayerAreas& layerAreas)
{
    const std::array<wxPoint, kLayerColours.size()> offsets{{{0, 0}, {3, -2}, {-70, 5}}};
    eDirectFill direct(dc, {});
    std::array<std::vector<ePixelRect>, kLayerColours.size()> rects;
    std::vector<eDirectFill::eFillLayer> layers;
    for (std::size_t i = 0; i < kLayerColours.size(); ++i) {
        rects[i] = movedBack(layerAreas[i], offsets[i]);
        layers.push_back({eDirectFill::pixelOf(kLayerColours[i]), rects[i], offsets[i]});
    }
    EXPECT_TRUE(direct.isAvailable());
    direct.fillLayers(layers);
}

/// Deselects the bitmap from `dc` and gives its pixels' bytes.
std::vector<unsigned char> pixelsOf(wxMemoryDC& dc, const wxBitmap& bitmap)
{
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    return {image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight()};
}

}  // namespace

TEST(DirectFill, CoversWhatTheToolkitWouldAtAnyDensityOriginAndClip)
{
    constexpr eRgb kColour{200, 100, 7};
    for (const int count : {0, 3000}) {
        const std::vector<wxRect> areas = crowdedAreas(count);
        for (const auto& [density, clipped] : {std::pair{1, false}, {1, true}, {2, false}, {2, true}}) {
            const auto pixels = [&, density = density, clipped = clipped](eFill fill) {
                wxBitmap bitmap;
                bitmap.CreateWithDIPSize(wxSize(81, 70), density, 24);
                wxMemoryDC dc(bitmap);
                dc.Clear();
                dc.SetDeviceOrigin(3, -2);
                if (clipped)
                    dc.SetClippingRegion(4, 5, 55, 36);
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(toColour(kColour));
                if (eDirectFill direct(dc, kColour); fill != eFill::Toolkit && direct.isAvailable()) {
                    if (fill == eFill::AllAtOnce)
                        direct.fillAll(movedBack(areas, {-4, 6}), {-4, 6});
                    for (const wxRect& area : fill == eFill::OneByOne ? areas : std::vector<wxRect>())
                        direct.fill(area);
                } else if (fill == eFill::Toolkit) {
                    for (const wxRect& area : areas)
                        dc.DrawRectangle(area);
                }
                return pixelsOf(dc, bitmap);
            };
            SCOPED_TRACE(testing::Message() << count << " areas, density " << density << ", clipped " << clipped);
            const auto expected = pixels(eFill::Toolkit);
            EXPECT_TRUE(pixels(eFill::OneByOne) == expected);
            EXPECT_TRUE(pixels(eFill::AllAtOnce) == expected);
        }
    }
}

TEST(DirectFill, LayersCoverEachOtherInTheirOrder)
{
    const std::vector<wxRect> areas = crowdedAreas(3000);
    eLayerAreas layerAreas;
    for (std::size_t i = 0; i < areas.size(); ++i)
        layerAreas[static_cast<std::size_t>(whiteNoise(6, static_cast<std::int64_t>(i)) * 1.5 + 1.5)].push_back(
            areas[i]);

    for (const auto& [density, clipped] : {std::pair{1, false}, {1, true}, {2, true}}) {
        const auto pixels = [&, density = density, clipped = clipped](bool together) {
            wxBitmap bitmap;
            bitmap.CreateWithDIPSize(wxSize(81, 70), density, 24);
            wxMemoryDC dc(bitmap);
            dc.Clear();
            dc.SetDeviceOrigin(-2, 3);
            if (clipped)
                dc.SetClippingRegion(4, 5, 55, 36);
            if (together) {
                fillLayers(dc, layerAreas);
            } else {
                for (std::size_t i = 0; i < kLayerColours.size(); ++i) {
                    eDirectFill direct(dc, kLayerColours[i]);
                    for (const wxRect& area : layerAreas[i])
                        direct.fill(area);
                }
            }
            return pixelsOf(dc, bitmap);
        };
        EXPECT_TRUE(pixels(true) == pixels(false)) << "density " << density << ", clipped " << clipped;
    }
}

TEST(DirectFill, TraceBarsOfOverlappingChannelsCoverWhatTheToolkitWouldUpToEveryClipEdge)
{
    // Three channels' traces across several words of 64 pixels: a bar for each column of a line drawn with a pen of
    // one to four pixels, tall and short, crossing each other, and reaching beyond the plot on every side. A band
    // under them and a wider box here and there are filled by themselves.
    eLayerAreas layerAreas;
    layerAreas[0].emplace_back(-5, 40, 240, 20);
    for (int layer = 0; layer < std::ssize(kLayerColours); ++layer) {
        const auto stream = static_cast<std::uint32_t>(10 + layer);
        const int pen = layer + 1 + (layer == 2 ? 1 : 0);
        for (int x = -6; x < 236; ++x) {
            const int middle = 50 + static_cast<int>(45 * smoothNoise(stream, x / 40.0));
            const int height = 1 + static_cast<int>(30 * (1 + whiteNoise(stream, x)) * (x % 50 < 25 ? 1 : 0.2));
            layerAreas[layer].emplace_back(x, middle - height / 2, pen, height + pen - 1);
            if (x % 37 == 0)
                layerAreas[layer].emplace_back(x, middle, 20, 3);
        }
    }

    struct eCase {
        int density;
        wxPoint origin;
        wxRect clip;  ///< none where empty
    };
    // Clips whose right edge falls on a multiple of 64 bitmap pixels, just after one and between them, and none.
    const eCase kCases[] = {{1, {0, 0}, {}},
                            {1, {0, 0}, {3, 2, 125, 90}},
                            {1, {1, 0}, {3, 2, 126, 90}},
                            {1, {-1, 4}, {65, 0, 64, 99}},
                            {1, {7, -3}, {20, 9, 170, 60}},
                            {2, {0, 0}, {0, 0, 64, 99}},
                            {2, {3, 1}, {30, 5, 100, 80}},
                            {2, {0, 0}, {}}};
    for (const eCase& test : kCases) {
        const auto pixels = [&](bool together) {
            wxBitmap bitmap;
            bitmap.CreateWithDIPSize(wxSize(230, 99), test.density, 24);
            wxMemoryDC dc(bitmap);
            dc.Clear();
            dc.SetDeviceOrigin(test.origin.x, test.origin.y);
            if (!test.clip.IsEmpty())
                dc.SetClippingRegion(test.clip);
            if (together) {
                fillLayers(dc, layerAreas);
            } else {
                dc.SetPen(*wxTRANSPARENT_PEN);
                for (std::size_t i = 0; i < kLayerColours.size(); ++i) {
                    dc.SetBrush(toColour(kLayerColours[i]));
                    for (const wxRect& area : layerAreas[i])
                        dc.DrawRectangle(area);
                }
            }
            return pixelsOf(dc, bitmap);
        };
        EXPECT_TRUE(pixels(true) == pixels(false))
            << "density " << test.density << ", origin " << test.origin.x << "," << test.origin.y << ", clip "
            << test.clip.x << "," << test.clip.y << " " << test.clip.width << "x" << test.clip.height;
    }
}

TEST(DirectFill, CopiesAPictureAsTheToolkitDrawsItAtAnyDensityOriginAndClip)
{
    for (const auto& [density, clipped, depth] :
         {std::tuple{1, false, 24}, {1, true, 24}, {2, true, 24}, {1, true, 32}}) {
        // Noise, so that a row or a column out of place shows.
        wxBitmap picture;
        picture.CreateWithDIPSize(wxSize(67, 59), density, 24);
        {
            wxMemoryDC dc(picture);
            eDirectFill direct(dc, {});
            ASSERT_TRUE(direct.isAvailable());
            for (int i = 0; i < 67 * 59; ++i) {
                const auto channel = [i](int stream) {
                    return static_cast<std::uint8_t>(127.5 + 127.5 * whiteNoise(stream, i));
                };
                eDirectFill pixel(dc, {channel(7), channel(8), channel(9)});
                pixel.fill({i % 67, i / 67, 1, 1});
            }
        }
        const auto pixels = [&, density = density, clipped = clipped, depth = depth](bool direct) {
            wxBitmap bitmap;
            bitmap.CreateWithDIPSize(wxSize(81, 70), density, depth);
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetDeviceOrigin(5, -3);
            if (clipped)
                dc.SetClippingRegion(4, 5, 55, 36);
            bool copied = false;
            if (direct) {
                wxMemoryDC source;
                source.SelectObjectAsSource(picture);
                const eDirectFill from(source, {});
                eDirectFill to(dc, {});
                copied = to.copyFrom(from);
                EXPECT_TRUE(copied);
            }
            if (!copied)
                dc.DrawBitmap(picture, 0, 0);
            dc.SelectObject(wxNullBitmap);
            const wxImage image = bitmap.ConvertToImage();
            EXPECT_FALSE(image.HasAlpha() &&
                         std::any_of(image.GetAlpha(), image.GetAlpha() + 81 * 70 * density * density,
                                     [](unsigned char alpha) { return alpha != wxALPHA_OPAQUE; }));
            return std::vector(image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight());
        };
        EXPECT_TRUE(pixels(true) == pixels(false))
            << "density " << density << ", clipped " << clipped << ", depth " << depth;
    }
}
