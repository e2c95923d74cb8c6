#include "UI/Properties/DialogRows.h"

#include "Engine/Base/Text.h"
#include "UI/Properties/BaseEditorDialog.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Widgets/SelectChannelController.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kLabelWidth = 140;
constexpr int kSpinWidth = 170;
constexpr int kFieldWidth = 152;
constexpr int kPickButtonWidth = 30;
constexpr int kMultiplierWidth = 55;
constexpr int kGap = 5;
constexpr long kSpinStyle = wxSP_ARROW_KEYS;

class eBoolDlgProp : public eDlgProp {
public:
    eBoolDlgProp(eBaseEditorDialog& dialog, wxBoxSizer& rows, eProperty& row) : eDlgProp(dialog, rows, row)
    {
        auto* box = new wxCheckBox(parent(), wxID_ANY, {});
        box->SetValue(*std::get<bool*>(row.value));
        addControl(box);
        box->Bind(wxEVT_CHECKBOX, &eBoolDlgProp::onCheck, this);
    }

private:
    void onCheck(wxCommandEvent& event)
    {
        *std::get<bool*>(property().value) = event.IsChecked();
        notifyDialog();
    }
};

class eIntDlgProp : public eDlgProp {
public:
    eIntDlgProp(eBaseEditorDialog& dialog, wxBoxSizer& rows, eProperty& row)
        : eDlgProp(dialog, rows, row), m_spin(new wxSpinCtrl(parent(), wxID_ANY, {}, wxDefaultPosition, wxDefaultSize,
                                                             kSpinStyle, row.intMin, row.intMax, row.intValue())),
          m_shown(m_spin->GetValue())
    {
        readWholeSpinText(m_spin);
        addControl(m_spin, kSpinWidth);
        m_spin->Bind(wxEVT_SPINCTRL, &eIntDlgProp::onSpin, this);
    }

    void commit() override
    {
        if (m_spin->GetValue() == m_shown)
            return;
        m_shown = m_spin->GetValue();
        property().setIntValue(m_shown);
        notifyDialog();
    }

private:
    void onSpin(wxSpinEvent& /*event*/) { commit(); }

    wxSpinCtrl* m_spin;
    int m_shown;
};

class eFloatDlgProp : public eDlgProp {
public:
    eFloatDlgProp(eBaseEditorDialog& dialog, wxBoxSizer& rows, eProperty& row)
        : eDlgProp(dialog, rows, row), m_spin(new wxSpinCtrlDouble(parent()))
    {
        setUpSpinControl(m_spin, static_cast<float>(row.min), static_cast<float>(row.max), row.precision,
                         row.realValue(), static_cast<float>(row.step));
        m_shown = m_spin->GetValue();
        readWholeSpinText(m_spin);
        addControl(m_spin, kSpinWidth);
        m_spin->Bind(wxEVT_SPINCTRLDOUBLE, &eFloatDlgProp::onSpin, this);
    }

    void refresh() override
    {
        m_spin->SetDigits(property().precision);
        m_shown = m_spin->GetValue();
    }

    void commit() override
    {
        if (m_spin->GetValue() == m_shown)
            return;
        m_shown = m_spin->GetValue();
        property().setRealValue(m_shown);
        notifyDialog();
    }

private:
    void onSpin(wxSpinDoubleEvent& /*event*/) { commit(); }

    wxSpinCtrlDouble* m_spin;
    double m_shown = 0;  ///< rounded to the decimals, which an untouched variable must not be
};

class eEnumDlgProp : public eDlgProp {
public:
    eEnumDlgProp(eBaseEditorDialog& dialog, wxBoxSizer& rows, eProperty& row) : eDlgProp(dialog, rows, row)
    {
        auto* choice = new wxChoice(parent(), wxID_ANY);
        for (const eChoiceItem& entry : row.choices) {
            const int position = choice->Append(entry.label);
            if (entry.value == row.intValue())
                choice->SetSelection(position);
        }
        addControl(choice, kFieldWidth);
        choice->Bind(wxEVT_CHOICE, &eEnumDlgProp::onChoice, this);
    }

private:
    void onChoice(wxCommandEvent& event)
    {
        property().setIntValue(property().choices.at(event.GetSelection()).value);
        notifyDialog();
    }
};

class eChannelDlgProp : public eDlgProp, public eISelectChannelControllerListener {
public:
    eChannelDlgProp(eBaseEditorDialog& dialog, wxBoxSizer& rows, eProperty& row)
        : eDlgProp(dialog, rows, row), m_text(new wxTextCtrl(parent(), wxID_ANY))
    {
        auto* button = new wxButton(parent(), wxID_ANY, fromUtf8("…"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        const wxString factors[] = {"*1", "*10", "*100", "*1000", "raw"};
        m_multiplier = new wxChoice(parent(), wxID_ANY, wxDefaultPosition, wxDefaultSize, std::size(factors), factors);
        const int factor = row.multiplier ? *row.multiplier : 0;
        m_multiplier->SetSelection(factor >= 1 && factor <= kRawPosition ? factor - 1 : kRawPosition);
        m_multiplier->Show(row.multiplier != nullptr);

        addControl(m_text, kFieldWidth);
        addControl(button, kPickButtonWidth, false);
        addControl(m_multiplier, kMultiplierWidth);
        m_controller.init(parent(), m_text, button, static_cast<eChannelId>(row.intValue()), this, 0);
        m_multiplier->Bind(wxEVT_CHOICE, &eChannelDlgProp::onMultiplier, this);
    }

    void show(bool shown) override
    {
        eDlgProp::show(shown);
        m_multiplier->Show(shown && property().multiplier);
    }

    void commit() override
    {
        if (m_text->GetValue() != channelFieldText(m_controller.id()))
            m_controller.takeText();
    }

private:
    static constexpr int kRawPosition = 4;

    void onChannelSelected(eChannelId id, int /*cookie*/) override
    {
        property().setIntValue(static_cast<int>(id));
        notifyDialog();
    }

    void onMultiplier(wxCommandEvent& event)
    {
        if (std::uint8_t* factor = property().multiplier)
            *factor = static_cast<std::uint8_t>(event.GetSelection() == kRawPosition ? 0 : event.GetSelection() + 1);
        notifyDialog();
    }

    wxTextCtrl* m_text;
    wxChoice* m_multiplier = nullptr;
    eSelectChannelController m_controller;
};

}  // namespace

std::unique_ptr<eDlgProp> eDlgProp::create(eBaseEditorDialog& dialog, wxBoxSizer& rows, eProperty& property)
{
    switch (property.kind) {
    case ePropertyKind::Float: return std::make_unique<eFloatDlgProp>(dialog, rows, property);
    case ePropertyKind::Int: return std::make_unique<eIntDlgProp>(dialog, rows, property);
    case ePropertyKind::Bool: return std::make_unique<eBoolDlgProp>(dialog, rows, property);
    case ePropertyKind::Choice: return std::make_unique<eEnumDlgProp>(dialog, rows, property);
    case ePropertyKind::Channel: return std::make_unique<eChannelDlgProp>(dialog, rows, property);
    default: return nullptr;
    }
}

eDlgProp::eDlgProp(eBaseEditorDialog& dialog, wxBoxSizer& rows, eProperty& property)
    : m_dialog(dialog), m_property(property),
      m_label(new wxStaticText(&dialog, wxID_ANY, wxControl::EscapeMnemonics(property.label), wxDefaultPosition,
                               wxDefaultSize, wxALIGN_RIGHT | wxST_NO_AUTORESIZE)),
      m_rowSizer(new wxBoxSizer(wxHORIZONTAL))
{
    addControl(m_label, kLabelWidth);
    rows.Add(m_rowSizer, 0, wxEXPAND | wxBOTTOM, kGap);
    property.setDialogRow(this);
}

eDlgProp::~eDlgProp()
{
    m_property.setDialogRow(nullptr);
}

void eDlgProp::show(bool shown)
{
    m_rowSizer->ShowItems(shown);
}

void eDlgProp::setLabel(const wxString& text)
{
    m_label->SetLabelText(text);
}

void eDlgProp::addControl(wxWindow* control, int width, bool withGap)
{
    control->SetMinSize({width, wxDefaultCoord});
    m_rowSizer->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, withGap ? kGap : 0);
}

void eDlgProp::notifyDialog()
{
    m_dialog.onPropertyChanged(&m_property);
}

wxWindow* eDlgProp::parent() const
{
    return &m_dialog;
}
