#include "Engine/Graph/AxisText.h"

#include "Engine/Base/Numbers.h"

#include <cstdlib>

namespace {

wxString padded(std::int64_t value, std::size_t places, char filler)
{
    wxString text = intToString(value);
    return text.length() < places ? text.Pad(places - text.length(), filler, false) : text;
}

}  // namespace

wxString formatTimeMs(std::int64_t milliseconds, bool forceMilliseconds)
{
    const std::int64_t seconds = std::abs(milliseconds / 1000);
    const std::int64_t fraction = std::abs(milliseconds % 1000);
    const std::int64_t minutes = seconds / 60;

    wxString text = milliseconds < 0 ? "-" : "";
    text += minutes < 60 ? intToString(minutes) : intToString(minutes / 60) + ":" + padded(minutes % 60, 2, '0');
    text += ":" + padded(seconds % 60, 2, '0');
    if (forceMilliseconds || fraction != 0)
        text += "." + padded(fraction, 3, '0');
    return text;
}

wxString formatDistanceMm(std::int64_t millimetres, bool forceDecimals)
{
    const bool isAboveMinusOne = millimetres < 0 && millimetres > -1000;
    wxString text = isAboveMinusOne ? wxString(" -0") : padded(millimetres / 1000, 3, ' ');
    if (const std::int64_t fraction = std::abs(millimetres % 1000); forceDecimals || fraction != 0)
        text += decimalSeparator() + padded(fraction, 3, '0');
    return text;
}
