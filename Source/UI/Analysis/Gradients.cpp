#include "UI/Analysis/Gradients.h"

#include "UI/Theme/Colours.h"

#include <wx/image.h>

namespace {

constexpr int kPreviewWidth = 120;
constexpr int kPreviewHeight = 16;
/// Outlines the preview of no formatting, which shows a plain cell as the scheme draws it. Stands out 3:1 from
/// either scheme's cells.
constexpr eSchemeColour kPlainPreviewFrame{{140, 140, 140}, {118, 118, 118}};

}  // namespace

wxColour gradientColour(double x, eGradient gradient)
{
    return toColour(gradientColour(x, gradient, kWindowBackground.rgb()));
}

wxBitmap gradientPreviewBitmap(eGradient gradient)
{
    wxImage image(kPreviewWidth, kPreviewHeight);
    for (int column = 0; column < kPreviewWidth; ++column) {
        const eRgb colour = toRgb(gradientColour(static_cast<double>(column) / kPreviewWidth, gradient));
        image.SetRGB(wxRect(column, 0, 1, kPreviewHeight), colour.red, colour.green, colour.blue);
    }
    // A plain cell is the colour of the grid that shows the preview: only its outline tells it from nothing.
    if (gradientColour(0, gradient) == gradientColour(1, gradient)) {
        const eRgb frame = kPlainPreviewFrame.rgb();
        for (const wxRect& side : {wxRect(0, 0, kPreviewWidth, 1), wxRect(0, kPreviewHeight - 1, kPreviewWidth, 1),
                                   wxRect(0, 0, 1, kPreviewHeight), wxRect(kPreviewWidth - 1, 0, 1, kPreviewHeight)})
            image.SetRGB(side, frame.red, frame.green, frame.blue);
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
