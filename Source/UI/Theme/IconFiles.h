// Where the pictures lie: Resources/Bitmaps/Icons, in one folder for each size.
#pragma once

#include <wx/image.h>

/// The picture in one folder, such as "24x24/". Not OK when there is none.
[[nodiscard]] wxImage loadIconFile(const wxString& folder, const wxString& name);

/// The picture in the size folder of the UI scale, else the smallest one enlarged, else the one in "Other".
[[nodiscard]] wxImage loadIconImage(const wxString& name);
