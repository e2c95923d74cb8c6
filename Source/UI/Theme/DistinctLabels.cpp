#include "UI/Theme/DistinctLabels.h"

#include <map>

#include <wx/control.h>
#include <wx/dc.h>

std::optional<std::vector<wxString>> distinctLabels(wxDC& dc, std::span<const wxString> labels, int width)
{
    for (const wxEllipsizeMode mode : {wxELLIPSIZE_END, wxELLIPSIZE_MIDDLE, wxELLIPSIZE_START}) {
        std::vector<wxString> shortened;
        std::map<wxString, wxString> labelOf;
        bool alike = false;
        for (const wxString& label : labels) {
            shortened.push_back(dc.GetTextExtent(label).x <= width
                                    ? label
                                    : wxControl::Ellipsize(label, dc, mode, width, wxELLIPSIZE_FLAGS_NONE));
            const auto [found, isNew] = labelOf.try_emplace(shortened.back(), label);
            alike = alike || (!isNew && found->second != label);
        }
        if (!alike)
            return shortened;
    }
    return std::nullopt;
}
