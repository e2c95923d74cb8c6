// What a GUI test's script, on its own thread, can ask the GUI thread to do.
#pragma once

#include <optional>

#include <wx/string.h>

class wxWindow;

enum class eTestCode {
    Nop = 1,
    Exit,           ///< ends the run and shows the report
    CustomCommand,  ///< `target` handles the menu command `intArg`
    GetTopDialog,   ///< gives the modal dialog that is open
    WatchDialog,    ///< when `target` closes, its caller waits for `Dismiss`, so that it can still be examined
    Dismiss,        ///< ends that wait; a dialog that is still open is closed with `intArg`, which is a failure
    SimulateChar,   ///< types the key `intArg` with the modifiers `intArg2`
    ClickButton,
    SetChoiceSelection,  ///< to `intArg`, without an event
    CheckHidden,
    SetSpinCtrlDouble,  ///< to `doubleArg`
    SetSpinCtrl,        ///< to `intArg`
    GetListCtrlItem,    ///< gives the text of the item `intArg` in the column `intArg2`
    SetCheckBox,        ///< to `intArg`
    SetText,            ///< to `textArg`
};

struct eExpectedMessageBox {
    wxString message;
    long style = 0;  ///< without wxCENTRE
    int answer = 0;  ///< a button's id
};

struct eTestCommand {
    eTestCode code = eTestCode::Nop;
    wxWindow* target = nullptr;
    int intArg = 0;
    int intArg2 = 0;
    double doubleArg = 0;
    wxString textArg;
    std::optional<eExpectedMessageBox> expectedBox;  ///< holds until the next command
};

struct eTestResult {
    wxWindow* window = nullptr;
    bool hidden = false;  ///< of `Dismiss` and `CheckHidden`
    wxString text;
    bool dispatchedAtIdle = false;  ///< else while a watched dialog was closing, when no input is carried out
};

/// For the trace.
[[nodiscard]] const char* testCommandName(eTestCode code);

/// Whether the command stands for something that a user does.
[[nodiscard]] bool isInputCommand(eTestCode code);

/// Carries out such a command. False when its target is not of the kind that it needs.
[[nodiscard]] bool simulateInput(const eTestCommand& command);
