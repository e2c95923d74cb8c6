#include "Tools/TestCommand.h"

#include <array>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

struct eCodeFacts {
    const char* name;
    bool isInput;
};

/// In the order of the codes.
constexpr std::array<eCodeFacts, static_cast<int>(eTestCode::SetText)> kCodes{{
    {"NOP", false},
    {"EXIT", false},
    {"CUSTOM_COMMAND", true},
    {"GET_TOP_DIALOG", false},
    {"WATCH_DIALOG", false},
    {"DISMISS", false},
    {"SIMULATE_CHAR", true},
    {"CLICK_BUTTON", true},
    {"SET_CHOICE_SELECTION", true},
    {"CHECK_HIDDEN", false},
    {"SET_SPIN_CTRL_DOUBLE", true},
    {"SET_SPIN_CTRL", true},
    {"GET_LIST_CTRL_ITEM", false},
    {"SET_CHECK_BOX", true},
    {"SET_TEXT", true},
}};

const eCodeFacts& factsOf(eTestCode code)
{
    return kCodes.at(static_cast<int>(code) - static_cast<int>(eTestCode::Nop));
}

void sendCommandEvent(wxWindow& target, wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    target.ProcessWindowEvent(event);
}

template <typename Window, typename Action>
bool withTarget(const eTestCommand& command, Action action)
{
    auto* window = dynamic_cast<Window*>(command.target);
    if (window)
        action(*window);
    return window != nullptr;
}

}  // namespace

const char* testCommandName(eTestCode code)
{
    return factsOf(code).name;
}

bool isInputCommand(eTestCode code)
{
    return factsOf(code).isInput;
}

bool simulateInput(const eTestCommand& command)
{
    const int value = command.intArg;
    switch (command.code) {
    case eTestCode::CustomCommand:
        return withTarget<wxWindow>(command, [&](auto& window) { sendCommandEvent(window, wxEVT_MENU, value); });
    case eTestCode::SimulateChar: return wxUIActionSimulator().Char(value, command.intArg2);
    case eTestCode::ClickButton:
        return withTarget<wxButton>(command,
                                    [](auto& button) { sendCommandEvent(button, wxEVT_BUTTON, button.GetId()); });
    case eTestCode::SetChoiceSelection:
        return withTarget<wxChoice>(command, [&](auto& choice) { choice.SetSelection(value); });
    case eTestCode::SetSpinCtrlDouble:
        return withTarget<wxSpinCtrlDouble>(command, [&](auto& spin) { spin.SetValue(command.doubleArg); });
    case eTestCode::SetSpinCtrl: return withTarget<wxSpinCtrl>(command, [&](auto& spin) { spin.SetValue(value); });
    case eTestCode::SetCheckBox:
        return withTarget<wxCheckBox>(command, [&](auto& box) {
            box.SetValue(value != 0);
            sendCommandEvent(box, wxEVT_CHECKBOX, box.GetId());
        });
    case eTestCode::SetText:
        return withTarget<wxTextCtrl>(command, [&](auto& text) { text.SetValue(command.textArg); });
    default: return false;
    }
}
