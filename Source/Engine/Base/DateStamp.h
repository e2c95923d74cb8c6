// The local date and time in the default names of exported files.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

/// Like "2024_0305_0907".
[[nodiscard]] inline wxString dateTimeStamp(const wxDateTime& when = wxDateTime::Now())
{
    return when.Format("%Y_%m%d_%H%M");
}

/// Like "20240305_0907".
[[nodiscard]] inline wxString compactDateTimeStamp(const wxDateTime& when = wxDateTime::Now())
{
    return when.Format("%Y%m%d_%H%M");
}
