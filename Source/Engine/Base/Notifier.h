// How code without a window reaches the user: message boxes in the program, standard error in batch mode, a
// recorder in tests.
#pragma once

#include "Engine/Base/Trace.h"

#include <memory>

#include <wx/defs.h>
#include <wx/string.h>

inline constexpr const char* kWarningCaption = "WARNING";

/// A progress display, visible for as long as the object lives. This base shows nothing.
class eProgress {
public:
    virtual ~eProgress() = default;

    /// `value` runs from 0 to the maximum given at the start; an empty message keeps the last one. Cheap when
    /// nothing changed. False once the user has cancelled.
    virtual bool update(int /*value*/, const wxString& /*message*/ = {}) { return true; }
};

/// This base writes to standard error and answers every question with its cautious choice.
class eUserNotifier {
public:
    virtual ~eUserNotifier() = default;

    /// `style` holds the toolkit's message box flags; the result is wxOK, wxYES, wxNO or wxCANCEL.
    virtual int messageBox(const wxString& text, const wxString& caption, long style);

    /// Shows the text with a "Quit" button. The process ends when this returns.
    virtual void fatalError(const wxString& text);

    [[nodiscard]] virtual std::unique_ptr<eProgress> beginProgress(const wxString& title, const wxString& message,
                                                                   int maximum, bool canCancel);

protected:
    /// Cancel, else No, else OK.
    [[nodiscard]] static int cautiousAnswer(long style);
};

[[nodiscard]] eUserNotifier& theNotifier();

/// Installs a notifier, which must outlive its use; none restores standard error. Returns the one before.
eUserNotifier* setNotifier(eUserNotifier* notifier);

/// A box with the application's caption; returns the button pressed.
int showMessageBox(const wxString& text, long style = wxOK | wxCENTRE);

/// A box with the application's caption and the error icon; it waits while errors are gathered.
void showError(const wxString& text);

/// While one lives, error boxes wait, so that one action that fails more than once tells the user once: the next box
/// of the application's caption (a question, say) shows them above its own text, and those that still wait when the
/// outermost of these ends show together in one box.
class eGatheredErrors {
public:
    eGatheredErrors();
    ~eGatheredErrors();
    eGatheredErrors(const eGatheredErrors&) = delete;
    eGatheredErrors& operator=(const eGatheredErrors&) = delete;
};

/// An error box shown at once, below the errors that wait: for one that a dialog follows.
void showErrorNow(const wxString& text);

void showWarningText(const wxString& text);

/// A recoverable problem in the user's data or in a definition file.
template <typename... Arguments>
void showWarning(const wxString& format, const Arguments&... arguments)
{
    showWarningText(formatText(format, arguments...));
}

/// Tells the user and ends the process with exit code 1, saving nothing.
[[noreturn]] void showFatalError(const wxString& text);
