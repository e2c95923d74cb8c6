// The manual: the HTML pages of the HELP folder, in the toolkit's help viewer. `eChmHelp` is named after a compiled
// help format that the program does not use: it reads plain HTML.
#pragma once

#include <memory>

#include <wx/string.h>

class wxHtmlHelpController;
class wxWindow;

/// Opens the manual on first use, and does not try again when it is missing.
class eChmHelp {
public:
    eChmHelp();
    ~eChmHelp();

    /// A topic that contains ".htm" is a page; any other is a keyword of the index. The index is shown when there is
    /// no such page or keyword. False when the manual cannot be read.
    bool showTopic(const wxString& topic);

    /// False, doing nothing, until the manual has been opened.
    bool showSectionAndClose(const wxString& section);

    /// Closes the viewer's window.
    void OnQuit();

    /// Whether the viewer's window is open.
    [[nodiscard]] bool isShown() const;

    /// Shows the page on view again in the colours of the present scheme.
    void applyColourScheme();

    /// Closes the viewer and forgets the manual.
    void reset();

    [[nodiscard]] const wxString& currentTopic() const { return m_currentTopic; }

    /// The file name of the page on view; empty without a viewer.
    [[nodiscard]] wxString shownPage() const;

private:
    bool display(const wxString& topic);

    std::unique_ptr<wxHtmlHelpController> m_controller;  ///< none without a manual
    wxString m_currentTopic;
    bool m_opened = false;
};

extern eChmHelp theHelp;

bool showHelpTopic(wxWindow* window, const wxString& topic);
bool showHelpSectionAndClose(const wxString& section);
