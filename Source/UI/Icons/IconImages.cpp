#include "UI/Icons/IconImages.h"

#include "Engine/Base/Saturate.h"
#include "UI/Files/WindowCapture.h"

namespace {

constexpr int kPatternSize = 16;

struct ePixel {
    eRgb colour;
    std::uint8_t alpha;
};

/// A copy in which `rule`, given a pixel and its row, has replaced every pixel.
template <typename Rule>
wxImage mapPixels(const wxImage& picture, Rule rule)
{
    wxImage result = picture.Copy();
    if (!result.HasAlpha())
        result.InitAlpha();
    std::uint8_t* rgb = result.GetData();
    std::uint8_t* alpha = result.GetAlpha();
    for (int y = 0; y < result.GetHeight(); ++y) {
        for (int x = 0; x < result.GetWidth(); ++x, rgb += 3, ++alpha) {
            const ePixel pixel = rule(ePixel{{rgb[0], rgb[1], rgb[2]}, *alpha}, y);
            rgb[0] = pixel.colour.red;
            rgb[1] = pixel.colour.green;
            rgb[2] = pixel.colour.blue;
            *alpha = pixel.alpha;
        }
    }
    return result;
}

std::uint8_t level(int value)
{
    return static_cast<std::uint8_t>(value);
}

/// By the weights of BT.709.
std::uint8_t luminance(eRgb colour)
{
    return level(roundToInt(0.2126 * colour.red + 0.7152 * colour.green + 0.0722 * colour.blue));
}

std::uint8_t patternAlpha(char symbol)
{
    switch (symbol) {
    case ' ': return 0;
    case '.': return 16;
    case 'i': return 32;
    case 'c': return 80;
    case 'o': return 128;
    case 'w': return 192;
    default: return 255;
    }
}

}  // namespace

wxImage invertedImage(const wxImage& picture)
{
    return mapPixels(picture, [](ePixel pixel, int) {
        const eRgb colour = pixel.colour;
        return ePixel{{level(255 - colour.red), level(255 - colour.green), level(255 - colour.blue)}, pixel.alpha};
    });
}

wxImage singleColourImage(const wxImage& picture, eRgb colour)
{
    return mapPixels(picture, [colour](ePixel pixel, int) { return ePixel{colour, pixel.alpha}; });
}

wxImage darkInkImage(const wxImage& picture)
{
    // "grey" and "dark" of icons.txt. The rendering leaves the edges of a glyph a little off its colour.
    constexpr int kPaleLevel = 0xD8;
    constexpr int kTolerance = 20;
    constexpr eRgb kDarkInk{0x3C, 0x3C, 0x3C};

    const auto isPale = [](int part) { return std::abs(part - kPaleLevel) <= kTolerance; };
    return mapPixels(picture, [&](ePixel pixel, int) {
        const auto [red, green, blue] = pixel.colour;
        return isPale(red) && isPale(green) && isPale(blue) ? ePixel{kDarkInk, pixel.alpha} : pixel;
    });
}

wxImage disabledImage(const wxImage& picture)
{
    return mapPixels(picture, [](ePixel pixel, int) {
        const std::uint8_t grey =
            level((54 * pixel.colour.red + 183 * pixel.colour.green + 18 * pixel.colour.blue) >> 8);
        return ePixel{{grey, grey, grey}, level(pixel.alpha / 3)};
    });
}

wxImage makeCategoryIcon(const wxImage& mask, const wxImage& background)
{
    const int rows = background.IsOk() ? background.GetHeight() : 0;
    return mapPixels(mask, [&](ePixel pixel, int y) {
        const eRgb colour =
            y < rows ? eRgb{background.GetRed(0, y), background.GetGreen(0, y), background.GetBlue(0, y)} : eRgb{};
        return ePixel{colour, luminance(pixel.colour)};
    });
}

wxImage makeColourSwatch(const wxImage& mask, eRgb colour)
{
    return mapPixels(mask, [colour](ePixel pixel, int) { return ePixel{colour, luminance(pixel.colour)}; });
}

bool writeIconFromAlpha(const wxString& name, eByteSpan alpha)
{
    if (std::ssize(alpha) != kPatternSize * kPatternSize)
        return false;
    wxImage picture(kPatternSize, kPatternSize);
    picture.InitAlpha();
    std::ranges::copy(alpha, picture.GetAlpha());
    return savePng(picture, "bitmaps/icons/" + name + ".png");
}

bool writeIconFromPattern(const wxString& name, std::string_view pattern)
{
    eBytes alpha(pattern.size());
    std::ranges::transform(pattern, alpha.begin(), patternAlpha);
    return writeIconFromAlpha(name, alpha);
}
