#include "UI/Project/TypeSelector.h"

#include "Engine/Project/ProjectFile.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"

#include <wx/bmpbuttn.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kBorder = 5;
constexpr int kFontPoints = 14;
constexpr eRgb kBackground{24, 24, 24};
const wxSize kDesignSize(461, 134);

/// By the value of `eProjectType`.
constexpr std::array kPictures{"typeTrackSmall", "typeRallySmall", "typeDragSmall", "typeDynoSmall"};

}  // namespace

wxSizer* makeTypeButtons(wxWindow* parent, const std::function<void(eProjectType)>& choose)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int index = 0; index < std::ssize(kPictures); ++index) {
        const auto type = static_cast<eProjectType>(index);
        constexpr long kStyle = wxBORDER_NONE | wxBU_EXACTFIT;
        auto* picture =
            new wxBitmapButton(parent, kFirstTypePictureId + index, theIconRegistry.getBitmap(kPictures[index]),
                               wxDefaultPosition, wxDefaultSize, kStyle);
        auto* text = new wxButton(parent, kFirstTypeTextId + index, projectTypeName(type), wxDefaultPosition,
                                  wxDefaultSize, kStyle);
        text->SetFont(wxFontInfo(kFontPoints));
        for (wxButton* button : std::array<wxButton*, 2>{picture, text}) {
            setWindowColours(button, kWindowBackground());
            button->Bind(wxEVT_BUTTON, [choose, type](wxCommandEvent&) { choose(type); });
        }

        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(picture, wxSizerFlags().Expand().Border(wxTOP | wxLEFT | wxRIGHT, kBorder));
        column->Add(text, wxSizerFlags().Expand().Border(wxBOTTOM | wxLEFT | wxRIGHT, kBorder));
        row->Add(column, wxSizerFlags(1).Expand());
    }
    return row;
}

eTypeSelector::eTypeSelector(wxWindow* parent) : wxDialog(parent, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize, 0)
{
    SetBackgroundColour(toColour(kBackground));
    auto* label = new wxStaticText(this, wxID_ANY, "Please select type of this desktop");
    label->SetFont(wxFontInfo(kFontPoints));
    setWindowColours(label, toColour(kBackground), toColour(kTextColour.dark));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(label, wxSizerFlags().Expand().Border(wxALL, kBorder));
    const auto choose = [this](eProjectType type) {
        theDesktopType = type;
        EndModal(wxID_OK);
    };
    column->Add(makeTypeButtons(this, choose), wxSizerFlags(1).Expand());
    column->SetMinSize(scaledX(kDesignSize.x), scaledX(kDesignSize.y));
    SetSizerAndFit(column);
    centreInWorkArea(this, false);
}
