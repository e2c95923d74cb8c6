#include "UI/Project/LocationSelector.h"

#include "Engine/Base/Text.h"
#include "Engine/Project/ProjectFile.h"
#include "Platform/Paths.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kDesignWidth = 600;

}  // namespace

eLocationSelector::eLocationSelector(wxWindow* parent, const wxString& defaultFolder, const wxString& defaultName)
    : wxDialog(parent, wxID_ANY, "Project location"),
      m_name(new wxTextCtrl(this, wxID_ANY, uniqueProjectName(defaultFolder, defaultName))),
      m_folder(new wxTextCtrl(this, wxID_ANY, defaultFolder)),
      m_summary(new wxStaticText(this, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize,
                                 wxST_ELLIPSIZE_START | wxST_NO_AUTORESIZE))
{
    auto* browseButton = new wxButton(this, wxID_ANY, "Browse...");
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    // As high as the button beside it: its own best height may be less than its text's.
    folderRow->Add(m_folder, wxSizerFlags(1).Expand());
    folderRow->Add(browseButton, wxSizerFlags().Border(wxLEFT));

    auto* grid = new wxFlexGridSizer(2, scaledSize({10, 6}));
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Name"), wxSizerFlags().CentreVertical());
    grid->Add(m_name, wxSizerFlags().Expand());
    grid->Add(new wxStaticText(this, wxID_ANY, "Location"), wxSizerFlags().CentreVertical());
    grid->Add(folderRow, wxSizerFlags().Expand());
    grid->AddSpacer(0);
    grid->Add(m_summary, wxSizerFlags().Expand());

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, wxSizerFlags().Expand().DoubleBorder());
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().DoubleBorder(wxBOTTOM));
    column->SetMinSize(scaledX(kDesignWidth), -1);
    applyDialogTheme(this, true);
    SetSizerAndFit(column);
    // At start-up the frame is not on the screen yet, and the dialog is centred on the screen.
    centreInWorkArea(this);

    browseButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { browse(); });
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { updateSummary(); });
    updateSummary();
    m_name->SetFocus();
    m_name->SelectAll();
}

wxString eLocationSelector::projectName() const
{
    return trimmed(m_name->GetValue());
}

wxString eLocationSelector::projectFolder() const
{
    return joinPath(m_folder->GetValue(), projectName());
}

void eLocationSelector::browse()
{
    const wxString folder = askFolder({.parent = this, .title = "Project location", .folder = m_folder->GetValue()});
    if (!folder.empty())
        m_folder->SetValue(folder);
}

void eLocationSelector::updateSummary()
{
    const wxString problem = objection();
    m_summary->SetLabelText(problem.empty() ? projectFolder() : problem);
    FindWindow(wxID_OK)->Enable(problem.empty());
}

wxString eLocationSelector::objection() const
{
    if (projectName().empty())
        return "Enter a name.";
    if (!isValidProjectName(projectName()))
        return "A name cannot hold a slash or begin with a dot.";
    if (!wxIsAbsolutePath(m_folder->GetValue()))
        return "Enter the full path of a folder.";
    if (wxFileExists(eProjectLocation{projectFolder(), projectName()}.projectFile()))
        return "A project of this name is there already.";
    return {};
}
