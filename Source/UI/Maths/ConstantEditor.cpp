#include "UI/Maths/ConstantEditor.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Maths/MathToken.h"
#include "UI/Maths/EditorChecks.h"
#include "UI/Maths/EditorControls.h"
#include "UI/Theme/Scale.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kFieldWidth = 200;
constexpr int kRowGap = 20;
constexpr std::size_t kMaxNameLength = 100;
const wxSize kListSize(220, 150);

std::optional<double> parseValue(wxString text)
{
    double value = 0;
    if (text.Trim().empty() ||
        (text.find_first_not_of("0123456789.-+eE") == wxString::npos && parseFiniteDouble(text, value)))
        return value;
    return std::nullopt;
}

eArray<wxString> checkName(const wxString& name, int constantIndex)
{
    eArray<wxString> problems;
    if (name.Contains(" "))
        problems.push_back("Constant name cannot contain spaces");
    if (name.empty())
        problems.push_back("Constant name can't be empty");
    if (name.length() > kMaxNameLength)
        problems.push_back("This constant name is too long");
    if (!name.empty() && name[0] <= '9')
        problems.push_back("Constant name cannot start with number");
    else if (!name.empty() && !name.Contains(" ") && !isOneFormulaName(name))
        problems.push_back("Constant name cannot contain operators, brackets, commas or apostrophes");
    if (isNameTaken(theMathManager.constants(), constantIndex, name, eLetterCase::Matters))
        problems.push_back("This constant name is already taken");
    return problems;
}

}  // namespace

eConstantEditor::eConstantEditor(wxWindow* parent, int constantId)
    : wxDialog(parent, wxID_ANY, "Constant Editor"), m_constantIndex(theMathManager.findConstantIndex(constantId)),
      m_name(makeField(this, {}, kFieldWidth)), m_value(makeField(this, {}, kFieldWidth)),
      m_quantities(makeListBox(this, kListSize, kQuantityList)), m_units(makeListBox(this, kListSize, kUnitList)),
      m_unitPicker(*m_quantities, *m_units, eUnitPicker::Preselect::Nothing)
{
    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    fields->Add(captioned("Constant name", {m_name}), 1);
    fields->Add(new wxStaticText(this, wxID_ANY, "="), 0, wxALIGN_BOTTOM | wxALL, kEditorBorder);
    fields->Add(captioned("Value", {m_value}), 1);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(captioned("Quantity", {m_quantities}), 1, wxEXPAND);
    lists->Add(captioned("Unit", {m_units}), 1, wxEXPAND);

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(fields, 0, wxEXPAND);
    content->AddSpacer(scaledY(kRowGap));
    content->Add(lists, 1, wxEXPAND);
    finishEditorLayout(this, content);

    if (m_constantIndex >= 0) {
        const eMathConstant& constant = theMathManager.constants()[m_constantIndex];
        m_name->ChangeValue(constant.name);
        m_value->ChangeValue(exactDoubleToString(constant.value));
        m_unitPicker.load(constant.unit);
    }
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent& event) { event.Skip(validate()); }, wxID_OK);
    m_name->SetFocus();
}

wxString eConstantEditor::name() const
{
    return m_name->GetValue().Trim();
}

double eConstantEditor::value() const
{
    return parseValue(m_value->GetValue()).value_or(0);
}

bool eConstantEditor::validate() const
{
    eArray<wxString> problems = checkName(m_name->GetValue(), m_constantIndex);
    if (!parseValue(m_value->GetValue()))
        problems.push_back("Constant value contains illegal characters");
    return acceptUnless(problems);
}

wxString constantValueText(const eMathConstant& constant)
{
    // Three decimals at least, and more where the value has them: a coefficient of 0.00015 is not 0.000.
    return formatKeepingDecimals(constant.value, 3, '.') + "[" + constant.unit + "]";
}
