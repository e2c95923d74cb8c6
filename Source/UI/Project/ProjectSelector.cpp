#include "UI/Project/ProjectSelector.h"

#include "Engine/Base/AppInfo.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Settings/RecentProjects.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Project/Lists.h"
#include "UI/Project/LocationSelector.h"
#include "UI/Project/TypeSelector.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

const wxSize kDesignSize(760, 540);
constexpr eSchemeColour kMissingProject{{130, 130, 130}, {140, 140, 140}};
constexpr int kFolderColumn = 3;
constexpr std::array<eListColumn, 4> kColumns{{{"Project", 200}, {"Type", 70}, {"Last used", 135}, {"Folder", 150}}};

wxString wildcardFor(const wxString& extension)
{
    return "Tracemill project files (*." + extension + ")|*." + extension;
}

wxStaticText* makeHeading(wxWindow* parent, const wxString& text)
{
    auto* heading = new wxStaticText(parent, wxID_ANY, text);
    heading->SetFont(heading->GetFont().Bold().Larger());
    return heading;
}

/// Leaves the type of the open project as it is.
eProjectType askProjectType(wxWindow* parent)
{
    const eProjectType openType = theDesktopType;
    const bool chosen = eTypeSelector(parent).ShowModal() == wxID_OK;
    const eProjectType type = std::exchange(theDesktopType, openType);
    return chosen ? type : eProjectType::None;
}

}  // namespace

eProjectSelector::eProjectSelector(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, theAppCaption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    const wxSizerFlags section = wxSizerFlags().Expand().DoubleBorder(wxLEFT | wxRIGHT | wxTOP);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(makeHeading(this, "Recent projects"), section);
    m_recent = makeList(this, kColumns, kFolderColumn);
    m_recent->SetMinSize(scaledSize({400, 120}));
    column->Add(m_recent, wxSizerFlags(section).Proportion(1));
    column->Add(makeOpenButtons(), section);
    column->Add(makeHeading(this, "New project"), section);
    column->Add(makeTypeButtons(this, [this](eProjectType type) { createProject(type); }),
                wxSizerFlags().Expand().Border());
    column->Add(new wxButton(this, wxID_CANCEL), wxSizerFlags().Right().DoubleBorder(wxRIGHT | wxBOTTOM));
    SetSizer(column);
    applyDialogTheme(this, true);
    setScaledDialogSize(this, kDesignSize);
    // At start-up the frame is not on the screen yet, and the dialog is centred on the screen.
    centreInWorkArea(this);
    setWindowIconFromResource(this, kApplicationIconId);

    m_recent->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) { openSelected(); });
    fillRecentList();
}

wxSizer* eProjectSelector::makeOpenButtons()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const auto addButton = [&](int id, const wxString& label, const std::function<void()>& action) {
        auto* button = new wxButton(this, id, label);
        button->Bind(wxEVT_BUTTON, [action](wxCommandEvent&) { action(); });
        row->Add(button, wxSizerFlags().Border(wxRIGHT));
        return button;
    };
    wxButton* open = addButton(wxID_OPEN, "&Open", [this] { openSelected(); });
    open->SetDefault();
    open->Enable(!theRecentProjects.entries.empty());
    addButton(kBrowseId, "&Browse...", [this] { browse(); });
    addButton(kImportId, "&Import...", [this] { finishIf(importProjectArchive(this)); });
    return row;
}

void eProjectSelector::fillRecentList()
{
    int position = 0;
    for (const eRecentProject& project : theRecentProjects.entries) {
        const wxFileName file(project.path);
        const wxString lastUsed = project.lastUsed.IsValid() ? project.lastUsed.Format("%Y-%m-%d %H:%M") : wxString();
        const wxTreeItemId item =
            appendListRow(*m_recent, m_recent->GetRootItem(), position,
                          {file.GetName(), projectTypeName(project.type), lastUsed, file.GetPath()});
        if (!file.FileExists())
            m_recent->SetItemTextColour(item, kMissingProject());
        if (position++ == 0) {
            m_recent->SelectItem(item);
            m_recent->SetFocus();
        }
    }
}

void eProjectSelector::openSelected()
{
    const int position = listRowOf(*m_recent, m_recent->GetSelection());
    if (position < 0)
        return;
    eRecentProject& entry = theRecentProjects.entries.at(static_cast<std::size_t>(position));
    if (entry.type == eProjectType::None)
        entry.type = askProjectType(this);
    const wxString path = entry.path;  // loading reorders the entries
    finishIf(theProjectManager.loadProject(path, entry.type));
}

void eProjectSelector::browse()
{
    const wxString path = askOpenPath({.parent = this,
                                       .title = "Open project",
                                       .folder = defaultProjectsFolder(),
                                       .wildcard = wildcardFor(kProjectExtension)});
    finishIf(!path.empty() && theProjectManager.loadProject(path));
}

void eProjectSelector::createProject(eProjectType type)
{
    eLocationSelector location(this, defaultProjectsFolder(), "New " + projectTypeName(type) + " Project");
    finishIf(location.ShowModal() == wxID_OK &&
             theProjectManager.createProject(location.projectFolder(), location.projectName(), type));
}

void eProjectSelector::finishIf(bool opened)
{
    if (opened)
        EndModal(wxID_OK);
}

bool importProjectArchive(wxWindow* parent)
{
    const wxString archive = askOpenPath({.parent = parent,
                                          .title = "Import project from archive",
                                          .folder = ".",
                                          .wildcard = wildcardFor(kArchiveExtension),
                                          .changeWorkingFolder = true});
    if (archive.empty())
        return false;
    eLocationSelector location(parent, defaultProjectsFolder(), wxFileName(archive).GetName() + " Imported");
    return location.ShowModal() == wxID_OK && theProjectManager.importArchive(archive, location.projectFolder());
}
