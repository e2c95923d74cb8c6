#include "UI/Theme/Scale.h"

#include "Engine/Base/Saturate.h"
#include "UI/Theme/DialogLayout.h"

#include <gtk/gtk.h>

namespace {

constexpr int kUnlimitedLength = 65535;

std::optional<int> theDpiOverride;

int convertLength(int length, int toDpi, int fromDpi)
{
    if (length < 0 || length >= kUnlimitedLength)
        return length;
    return (length * toDpi + fromDpi / 2) / fromDpi;
}

int scaledBy(int length, float scale)
{
    return length == wxDefaultCoord ? length : truncateToInt(static_cast<float>(length) * scale);
}

}  // namespace

wxSize screenDpi()
{
    GdkScreen* screen = gdk_screen_get_default();
    const int dpi = theDpiOverride.value_or(screen ? roundToInt(gdk_screen_get_resolution(screen)) : 0);
    return dpi > 0 ? wxSize(dpi, dpi) : wxSize(kDesignDpi, kDesignDpi);
}

void overrideScreenDpi(std::optional<int> dpi)
{
    if (dpi == theDpiOverride)
        return;
    theDpiOverride = dpi;

    if (GtkSettings* settings = gtk_settings_get_default()) {
        constexpr int kUnitsPerDot = 1024;
        if (dpi) {
            g_object_set(settings, "gtk-xft-dpi", *dpi * kUnitsPerDot, nullptr);
        } else {
            gtk_settings_reset_property(settings, "gtk-xft-dpi");
        }
    }
}

void initUiScale()
{
    theScreenDpi = screenDpi();
    theUiScaleX = static_cast<float>(theScreenDpi.x) / kDesignDpi;
    theUiScaleY = static_cast<float>(theScreenDpi.y) / kDesignDpi;
    traceWorkArea();
}

wxString iconFolderForScale()
{
    if (theUiScaleX >= 1.9F)
        return "32x32/";
    if (theUiScaleX >= 1.65F)
        return "28x28/";
    if (theUiScaleX >= 1.4F)
        return "24x24/";
    return theUiScaleX > 1.15F ? "20x20/" : "16x16/";
}

int toDevicePixels(int designLength)
{
    return convertLength(designLength, theScreenDpi.x, kDesignDpi);
}

int toDesignPixels(int deviceLength)
{
    return convertLength(deviceLength, kDesignDpi, theScreenDpi.x);
}

int scaledX(int designLength)
{
    return scaledBy(designLength, theUiScaleX);
}

int scaledY(int designLength)
{
    return scaledBy(designLength, theUiScaleY);
}

wxSize scaledSize(const wxSize& designSize)
{
    return {scaledX(designSize.x), scaledY(designSize.y)};
}

float controlScale()
{
    constexpr float kLargest = 1.5F;
    return std::min(theUiScaleX.value(), kLargest);
}

int scaledAxisAreaWidth()
{
    constexpr int kAxisAreaWidth = 45;
    return scaledX(kAxisAreaWidth);
}
