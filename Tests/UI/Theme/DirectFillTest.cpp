#include "UI/Theme/DirectFill.h"

#include "UI/Theme/Colours.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

TEST(DirectFill, CoversWhatTheToolkitWouldAtAnyDensityOriginAndClip)
{
    constexpr eRgb kColour{200, 100, 7};
    const wxRect areas[] = {{-50, -50, 60, 58}, {12, 3, 1, 500}, {20, 20, 400, 2}, {900, 5, 3, 3}, {15, 9, 2, 1}};
    for (const auto& [density, clipped] : {std::pair{1, false}, {1, true}, {2, false}, {2, true}}) {
        const auto pixels = [&, density = density, clipped = clipped](bool direct) {
            wxBitmap bitmap;
            bitmap.CreateWithDIPSize(wxSize(41, 30), density, 24);
            wxMemoryDC dc(bitmap);
            dc.Clear();
            dc.SetDeviceOrigin(3, -2);
            if (clipped)
                dc.SetClippingRegion(4, 5, 25, 16);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(toColour(kColour));
            for (const wxRect& area : areas) {
                if (!direct)
                    dc.DrawRectangle(area);
                else if (eDirectFill fill(dc, kColour); fill.isAvailable())
                    fill.fill(area);
            }
            dc.SelectObject(wxNullBitmap);
            const wxImage image = bitmap.ConvertToImage();
            return std::vector(image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight());
        };
        EXPECT_TRUE(pixels(true) == pixels(false)) << "density " << density << ", clipped " << clipped;
    }
}
