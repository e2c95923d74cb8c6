// Keeps a test, a benchmark or a fuzz entry away from the real user.
#pragma once

#include "Support/RecordingNotifier.h"

#include <wx/string.h>

/// While it lives, HOME and the XDG folders lie in an empty temporary folder, the data folder is the built
/// program's, messages are recorded, and the engine starts from its initial state.
class eSandbox {
public:
    eSandbox();
    ~eSandbox();
    eSandbox(const eSandbox&) = delete;
    eSandbox& operator=(const eSandbox&) = delete;

    /// The one that is alive. Every test runs in one of its own.
    [[nodiscard]] static eSandbox& current();

    /// A path in the temporary folder. `name` is UTF-8.
    [[nodiscard]] wxString path(std::string_view name = {}) const;

    /// Writes a file there, creating its folders, and returns its path.
    wxString write(std::string_view name, eByteSpan content) const;
    wxString write(std::string_view name, std::string_view content) const { return write(name, asBytes(content)); }

    eRecordingNotifier user;

private:
    wxString m_folder;
    eUserNotifier* m_previousNotifier;
};

[[nodiscard]] inline eSandbox& sandbox()
{
    return eSandbox::current();
}

/// The folder of the built program and its data.
[[nodiscard]] wxString builtProgramFolder();

/// A file's content; empty when it is missing.
[[nodiscard]] std::string fileContent(const wxString& path);
