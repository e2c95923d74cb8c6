#include "UI/Maths/MathDialog.h"

#include "Engine/Laps/LapRefresh.h"
#include "Engine/Maths/MathManager.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Maths/EditorChecks.h"
#include "UI/Maths/FormulaPickList.h"
#include "UI/Maths/FormulaView.h"
#include "UI/Messages/GuiNotifier.h"
#include "UI/Panes/ChildrenManager.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {

/// Turns a frequency index into its item of the choice, and back.
int mirrored(int index)
{
    return kFrequencyCount - 1 - index;
}

void addBlankChannel()
{
    if (theMathManager.addChannel({}) < 0)
        theNotifier().messageBox("Maximal number of math channels reached.", "Math channels limit", wxOK | wxCENTRE);
}

}  // namespace

eMathDialog::eMathDialog(wxWindow* parent, int channelIndex)
    : eMathDialogBase(parent), m_channelIndex(channelIndex),
      m_unitPicker(*m_quantity, *m_unit, eUnitPicker::Preselect::First)
{
    loadChannel();
    bindPickLists();
    m_testButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { testFormula(); });
    Bind(wxEVT_BUTTON, &eMathDialog::onOK, this, wxID_OK);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& key) { key.Skip(!handleKey(key)); });
    m_name->SetFocus();
}

const eMathChannel& eMathDialog::channel() const
{
    return theMathManager.channels()[m_channelIndex];
}

void eMathDialog::loadChannel()
{
    m_formula->load(channel().expression);
    m_name->ChangeValue(channel().name);
    m_comment->ChangeValue(channel().description);
    m_frequency->SetSelection(mirrored(channel().frequencyIndex));
    m_decimals->SetSelection(channel().decimals - kAutomaticDecimals);
    m_unitPicker.load(channel().unit);
}

void eMathDialog::bindPickLists()
{
    const std::array lists{m_channels, m_functions, m_constants};
    for (eFormulaPickList* list : lists) {
        list->Bind(wxEVT_LISTBOX_DCLICK, [this, list](wxCommandEvent&) { list->insertSelected(*m_formula); });
        list->Bind(wxEVT_LISTBOX, [this, list, lists](wxCommandEvent&) {
            list->showSelectedHelp(*m_help);
            for (eFormulaPickList* other : lists) {
                if (other != list)
                    other->SetSelection(wxNOT_FOUND);
            }
        });
    }
}

std::vector<eMathError> eMathDialog::checkFormula()
{
    std::vector<eMathError> errors = m_formula->check(channel().id);
    m_statusText->SetLabelText(formatMathErrors(errors, "; "));
    m_statusText->SetToolTip(m_statusText->GetLabelText());
    m_statusIcon->SetBitmap(theIconRegistry.getBitmap(errors.empty() ? "statusOk" : "statusError"));
    return errors;
}

void eMathDialog::testFormula()
{
    if (!m_formula->placeholderShown())
        checkFormula();
}

void eMathDialog::onOK(wxCommandEvent& event)
{
    if (checkName() && confirmFormula()) {
        apply();
        event.Skip();
    }
}

bool eMathDialog::checkName() const
{
    eArray<wxString> problems;
    const wxString name = trimmed(m_name->GetValue());
    if (name.empty())
        problems.push_back("Channel name can't be empty");
    else if (isNameTaken(theMathManager.channels(), m_channelIndex, name, eLetterCase::Ignored))
        problems.push_back("This channel name is already taken");
    if (name.Contains("'"))  // it would end the name in a formula
        problems.push_back("Channel name cannot contain apostrophes");
    return acceptUnless(problems);
}

bool eMathDialog::confirmFormula()
{
    if (m_formula->placeholderShown())
        return true;
    const std::vector<eMathError> errors = checkFormula();
    if (errors.empty())
        return true;
    wxMessageDialog question(this, "The formula contains errors\n\n" + formatMathErrors(errors, "\n"), "Error(s) found",
                             wxOK | wxCANCEL);
    question.SetOKCancelLabels("Edit", "Skip");
    // A long list of errors scrolls within the screen.
    return showFittedBox(question) != wxOK;
}

void eMathDialog::apply()
{
    const int id = channel().id;
    // Blanks around a name would make a second channel that reads like the first.
    if (const wxString name = trimmed(m_name->GetValue()); name != channel().name)
        theMathManager.renameChannel(id, name);
    if (const int decimals = m_decimals->GetSelection() + kAutomaticDecimals; decimals != channel().decimals)
        theMathManager.setDecimals(m_channelIndex, decimals);
    if (m_unitPicker.unitText() != channel().unit) {
        theMathManager.setUnit(m_channelIndex, m_unitPicker.unitText());
        theChildrenManager.invalidateGraphsUsingChannel(static_cast<eChannelId>(id));
    }
    theMathManager.setDescription(m_channelIndex, m_comment->GetValue());

    // Last, so that the samples are computed once for both.
    theMathManager.setFrequency(m_channelIndex, mirrored(m_frequency->GetSelection()), false);
    if (!m_formula->placeholderShown())
        theMathManager.setExpression(m_channelIndex, m_formula->GetValue());
    refreshAllViews();
}

bool eMathDialog::handleKey(const wxKeyEvent& key)
{
    wxWindow* focus = FindFocus();
    const int code = key.GetKeyCode();
    const bool isEnter = code == WXK_RETURN || code == WXK_NUMPAD_ENTER;
    const bool searching = focus == m_channelSearch || focus == m_functionSearch;

    if (isEnter && key.ShiftDown())
        testFormula();
    else if (isEnter)
        handleEnter(focus);
    else if (code == WXK_TAB && focus == m_formula)
        m_testButton->SetFocus();
    else if (code == 'A' && key.GetModifiers() == wxMOD_ALT && !searching)
        addBlankChannel();
    else
        return (code == 'D' || code == 'R') && key.ControlDown() && !searching && focus != m_formula;
    return true;
}

void eMathDialog::handleEnter(wxWindow* focus)
{
    if (auto* list = dynamic_cast<eFormulaPickList*>(focus)) {
        list->insertSelected(*m_formula);
        list->SetFocus();
    } else if (focus == m_formula) {
        m_formula->WriteText("\n");
    } else if (focus == m_channelSearch) {
        m_channels->insertSelected(*m_formula);
    } else if (focus == m_functionSearch) {
        m_functions->insertSelected(*m_formula);
    }
}
