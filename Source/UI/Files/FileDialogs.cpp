#include "UI/Files/FileDialogs.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Base/Text.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/WindowTools.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

namespace {

eFileChooser theFileChooser;

struct eFilter {
    wxString description;
    eArray<wxString> patterns;  ///< in lower case
};

std::vector<eFilter> parseWildcard(const wxString& wildcard)
{
    eArray<wxString> pieces = splitString(wildcard, '|');
    if (pieces.size() == 1)
        pieces.push_back(pieces.front());

    std::vector<eFilter> filters;
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        eFilter filter{pieces[i], splitString(pieces[i + 1].Lower(), ';')};
        std::erase(filter.patterns, wxString());
        std::ranges::replace(filter.patterns, wxString("*.*"), wxString("*"));
        filters.push_back(std::move(filter));
    }
    return filters;
}

/// "*.mp4" gives "*.[mM][pP]4".
wxString inAnyCase(const wxString& pattern)
{
    wxString result;
    for (const wxUniChar character : pattern) {
        const wxString lower(character);
        const wxString upper = lower.Upper();
        result += lower == upper ? lower : "[" + lower + upper + "]";
    }
    return result;
}

wxString withExtension(const wxString& path, const std::vector<eFilter>& filters, int filterIndex)
{
    const wxString name = wxFileName(path).GetFullName().Lower();
    for (const eFilter& filter : filters) {
        if (std::ranges::any_of(filter.patterns,
                                [&](const wxString& mask) { return mask != "*" && name.Matches(mask); }))
            return path;
    }
    const auto index = static_cast<std::size_t>(filterIndex);
    if (index >= filters.size() || filters[index].patterns.empty())
        return path;
    wxString extension;
    if (!filters[index].patterns.front().StartsWith("*.", &extension) || wxIsWild(extension))
        return path;
    return path + (path.EndsWith(".") ? "" : ".") + extension;
}

wxWindow* parentFor(const eFileRequest& request)
{
    return request.parent ? request.parent : mainWindow();
}

std::vector<wxString> runFileDialog(eFileRequest& request, long style)
{
    if (theFileChooser)
        return theFileChooser(request);

    // The dialog does not follow a relative folder.
    wxFileName folder = wxFileName::DirName(request.folder);
    folder.MakeAbsolute();
    wxFileDialog dialog(parentFor(request), request.title, folder.GetPath(), request.name,
                        nativeWildcard(request.wildcard), style);
    dialog.SetFilterIndex(request.filterIndex);
    keepWithinWorkArea(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return {};

    request.filterIndex = dialog.GetFilterIndex();
    wxArrayString paths;
    dialog.GetPaths(paths);
    return {paths.begin(), paths.end()};
}

wxString firstOf(const std::vector<wxString>& paths)
{
    return paths.empty() ? wxString() : paths.front();
}

/// Does what follows on the user's choice of `path`, which is empty after Cancel.
void finishRequest(const eFileRequest& request, const wxString& path, int* filterIndex = nullptr)
{
    if (path.empty())
        return;
    if (filterIndex)
        *filterIndex = request.filterIndex;
    if (request.changeWorkingFolder)
        wxSetWorkingDirectory(wxFileName(path).GetPath());
}

bool confirmOverwrite(const wxString& path)
{
    return showMessageBox(formatText("File '%s' already exists. Do you want to replace it?", path),
                          wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION) == wxYES;
}

}  // namespace

wxString askOpenPath(const eFileRequest& request, int* filterIndex)
{
    eFileRequest answered = request;
    wxString path = firstOf(runFileDialog(answered, wxFD_OPEN | wxFD_FILE_MUST_EXIST));
    finishRequest(answered, path, filterIndex);
    return path;
}

std::vector<wxString> askOpenPaths(const eFileRequest& request)
{
    eFileRequest answered = request;
    std::vector<wxString> paths = runFileDialog(answered, wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    finishRequest(answered, firstOf(paths));
    return paths;
}

wxString askFolder(const eFileRequest& request)
{
    eFileRequest answered = request;
    wxString folder;
    if (theFileChooser) {
        folder = firstOf(theFileChooser(answered));
    } else {
        wxDirDialog dialog(parentFor(request), request.title, request.folder);
        keepWithinWorkArea(dialog);
        if (dialog.ShowModal() == wxID_OK)
            folder = dialog.GetPath();
    }
    if (!folder.empty() && request.changeWorkingFolder)
        wxSetWorkingDirectory(folder);
    return folder;
}

wxString askSavePath(const eFileRequest& request, int* filterIndex)
{
    eFileRequest answered = request;
    const wxString typed = firstOf(runFileDialog(answered, wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
    if (typed.empty())
        return {};

    // The dialog has asked about the name as it was typed, but knows nothing of the completed one.
    wxString path = withExtension(typed, parseWildcard(request.wildcard), answered.filterIndex);
    if (path != typed && wxFileExists(path) && !confirmOverwrite(path))
        return {};
    finishRequest(answered, path, filterIndex);
    return path;
}

wxString nativeWildcard(const wxString& wildcard)
{
    eArray<wxString> pieces;
    for (const eFilter& filter : parseWildcard(wildcard)) {
        // The toolkit completes a default name from the first pattern, so that one stays plain.
        eArray<wxString> patterns;
        for (const wxString& pattern : filter.patterns) {
            if (patterns.empty() && pattern != inAnyCase(pattern))
                patterns.push_back(pattern);
            patterns.push_back(inAnyCase(pattern));
        }
        pieces.push_back(filter.description + "|" + joinStrings(patterns, ";"));
    }
    return pieces.empty() ? "All files|*" : joinStrings(pieces, "|");
}

void setFileChooser(eFileChooser chooser)
{
    theFileChooser = std::move(chooser);
}
