#include "UI/Analysis/Gradients.h"

#include "Engine/Base/Contrast.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace {

eRgb pixel(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

class Gradients : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { setColourScheme(GetParam()); }
    void TearDown() override { setColourScheme(true); }
};

}  // namespace

/// Each choice of conditional formatting is pictured as the table's cells show it in the scheme at hand, and the
/// picture of no formatting, a plain cell, is outlined so that it shows on the grid that offers it.
TEST_P(Gradients, PreviewsShowTheCellsAsTheTableColoursThem)
{
    for (int type = 0; type < kGradientCount; ++type) {
        const auto gradient = static_cast<eGradient>(type);
        const wxImage image = gradientPreviewBitmap(gradient).ConvertToImage();
        ASSERT_TRUE(image.IsOk());
        const int middle = image.GetHeight() / 2;
        for (int x = 1; x + 1 < image.GetWidth(); ++x) {
            const eRgb cell = toRgb(gradientColour(static_cast<double>(x) / image.GetWidth(), gradient));
            ASSERT_EQ(pixel(image, x, middle), cell) << "gradient " << type << " at column " << x;
        }
    }
    const wxImage plain = gradientPreviewBitmap(eGradient::None).ConvertToImage();
    const eRgb grid = kWindowBackground.rgb();
    for (const auto& [x, y] : {std::pair{0, 0},
                               {plain.GetWidth() - 1, plain.GetHeight() / 2},
                               {plain.GetWidth() / 2, plain.GetHeight() - 1},
                               {0, plain.GetHeight() / 2}})
        EXPECT_GE(contrastRatio(pixel(plain, x, y), grid), 3.0) << "the outline at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Schemes, Gradients, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "dark" : "light"; });
