// Reaches the user with message boxes and progress dialogs over the main window.
#pragma once

#include "Engine/Base/Notifier.h"

class eGuiNotifier : public eUserNotifier {
public:
    int messageBox(const wxString& text, const wxString& caption, long style) override;
    void fatalError(const wxString& text) override;
    [[nodiscard]] std::unique_ptr<eProgress> beginProgress(const wxString& title, const wxString& message, int maximum,
                                                           bool canCancel) override;
};

class wxMessageDialog;

/// Shows a box of the toolkit's as the notifier shows its own: wide enough for its caption, within the screen, a word
/// longer than a line broken and a text taller than the screen scrolled. Answers as `wxMessageBox`.
int showFittedBox(wxMessageDialog& box);

/// True while a progress dialog exists. It runs the event loop in the middle of a load or a computation, when the
/// store and the registry may be half built: the heartbeat and the painting of panes wait.
[[nodiscard]] bool isProgressRunning();
