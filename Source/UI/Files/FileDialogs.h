// The one way to ask for a file or a folder. Patterns match in any letter case, and a saved file gets its extension.
#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

class wxWindow;

struct eFileRequest {
    wxWindow* parent = nullptr;  ///< none for the main window
    wxString title;
    wxString folder;
    wxString name;
    wxString wildcard;  ///< in the toolkit's form: "Logs (*.a, *.b)|*.a; *.b|All files|*.*"
    int filterIndex = 0;
    bool changeWorkingFolder = false;  ///< to the folder of what was chosen
};

/// These give nothing when the user cancels. `filterIndex` receives the filter that was selected.
[[nodiscard]] wxString askOpenPath(const eFileRequest& request, int* filterIndex = nullptr);
[[nodiscard]] std::vector<wxString> askOpenPaths(const eFileRequest& request);
[[nodiscard]] wxString askFolder(const eFileRequest& request);

/// A name that matches none of the filters gets the selected one's first extension. Asks before overwriting.
[[nodiscard]] wxString askSavePath(const eFileRequest& request, int* filterIndex = nullptr);

/// The wildcard in the form that this platform's dialogs need.
[[nodiscard]] wxString nativeWildcard(const wxString& wildcard);

/// Stands in for the dialogs in tests: it gives the paths that the user would choose, and may change the request's
/// filter index. An empty function restores the dialogs.
using eFileChooser = std::function<std::vector<wxString>(eFileRequest&)>;
void setFileChooser(eFileChooser chooser);
