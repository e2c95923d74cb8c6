// The channel editor: one math channel's name, settings and formula. Nothing is stored unless it closes with OK.
#pragma once

#include "Engine/Maths/MathError.h"
#include "UI/Maths/MathDialogBase.h"
#include "UI/Maths/UnitPicker.h"

struct eMathChannel;

class eMathDialog : public eMathDialogBase {
public:
    /// `channelIndex` is a position in the math manager.
    eMathDialog(wxWindow* parent, int channelIndex);

private:
    [[nodiscard]] const eMathChannel& channel() const;
    void loadChannel();
    void bindPickLists();

    /// Marks the errors in the formula, and names them in the status text.
    std::vector<eMathError> checkFormula();
    void testFormula();

    void onOK(wxCommandEvent& event);
    [[nodiscard]] bool checkName() const;

    /// False when there are errors and the user wants to mend them.
    [[nodiscard]] bool confirmFormula();
    void apply();

    /// False for a key that is left to the focused control.
    [[nodiscard]] bool handleKey(const wxKeyEvent& key);
    void handleEnter(wxWindow* focus);

    int m_channelIndex;
    eUnitPicker m_unitPicker;
};
