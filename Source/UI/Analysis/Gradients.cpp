#include "UI/Analysis/Gradients.h"

#include "UI/Theme/Colours.h"

#include <wx/image.h>

namespace {

constexpr int kPreviewWidth = 120;
constexpr int kPreviewHeight = 16;

}  // namespace

wxColour gradientColour(double x, eGradient gradient)
{
    return toColour(gradientColour(x, gradient, kWindowBackground.rgb()));
}

wxBitmap gradientPreviewBitmap(eGradient gradient)
{
    wxImage image(kPreviewWidth, kPreviewHeight);
    for (int column = 0; column < kPreviewWidth; ++column) {
        const eRgb colour = gradientColour(static_cast<double>(column) / kPreviewWidth, gradient, greenScaleColour(1));
        image.SetRGB(wxRect(column, 0, 1, kPreviewHeight), colour.red, colour.green, colour.blue);
    }
    return {image};
}

std::vector<wxBitmap> gradientPreviewBitmaps()
{
    std::vector<wxBitmap> bitmaps;
    bitmaps.reserve(kGradientCount);
    for (int gradient = 0; gradient < kGradientCount; ++gradient)
        bitmaps.push_back(gradientPreviewBitmap(static_cast<eGradient>(gradient)));
    return bitmaps;
}
