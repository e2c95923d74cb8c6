// The choice of a project's type by its picture.
#pragma once

#include "Engine/Base/ProjectType.h"

#include <functional>

#include <wx/dialog.h>

/// The ids for Circuit; those of the other types follow.
inline constexpr int kFirstTypePictureId = 5051;
inline constexpr int kFirstTypeTextId = 5055;

/// Four columns, each a picture button above a text button. Either calls `choose`.
[[nodiscard]] wxSizer* makeTypeButtons(wxWindow* parent, const std::function<void(eProjectType)>& choose);

/// Ends with wxID_OK after storing the choice in `theDesktopType`.
class eTypeSelector : public wxDialog {
public:
    explicit eTypeSelector(wxWindow* parent);
};
