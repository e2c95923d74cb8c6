// Stands in for the user.
#pragma once

#include "Engine/Base/Notifier.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

/// Thrown in place of ending the process, so that a test can expect a fatal error.
struct eFatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Records what would have been shown. Texts are UTF-8, which test output prints well.
class eRecordingNotifier : public eUserNotifier {
public:
    std::vector<std::string> warnings;  ///< boxes captioned "WARNING"
    std::vector<std::string> messages;  ///< all other boxes
    std::deque<int> answers;            ///< for the next questions; without one, Cancel or No
    std::vector<int> progressValues;
    int progressDisplays = 0;
    /// Called as a box is shown, while the program waits for it: what it sees then is what a kill there would leave.
    std::function<void()> whileShown;

    int messageBox(const wxString& text, const wxString& caption, long style) override;
    void fatalError(const wxString& text) override;
    std::unique_ptr<eProgress> beginProgress(const wxString& title, const wxString& message, int maximum,
                                             bool canCancel) override;
};
