#include "UI/Properties/PropertyWindow.h"

#include "UI/Properties/PropertyGrid.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace {

// The light scheme's headings: the toolkit's own are grey on grey, hardly readable.
constexpr eSchemeColour kHeadingBackground{{46, 46, 46}, {222, 228, 236}};
constexpr eSchemeColour kHeadingText{{255, 215, 0}, {0, 51, 102}};
constexpr eRgb kRowLine{50, 50, 50};

constexpr int kDefaultSplitterPosition = 150;
constexpr int kLeastSplitterPosition = 30;
constexpr int kButtonBorder = 5;
constexpr int kButtonRowBorder = 15;

}  // namespace

ePropertyWindow::ePropertyWindow(wxWindow* parent, const wxString& title, eButtonMode mode)
    : wxDialog(parent, wxID_ANY, title),
      m_grid(new ePropertyGrid(this, &m_relay, wxPG_HIDE_MARGIN | wxPG_STATIC_SPLITTER)),
      m_mainSizer(new wxBoxSizer(wxVERTICAL)), m_gridSizer(new wxBoxSizer(wxHORIZONTAL)),
      m_buttonSizer(new wxBoxSizer(wxHORIZONTAL))
{
    m_grid->Append(new wxPropertyCategory(title, "title"));
    addButtons(mode);
    m_gridSizer->Add(m_grid, 7, wxEXPAND);
    m_mainSizer->Add(m_gridSizer, 10, wxEXPAND);
    m_mainSizer->Add(m_buttonSizer, 0, wxEXPAND | wxALL, kButtonRowBorder);
    applyTheme();
    SetSizer(m_mainSizer);

    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent& event) {
            if (commitEditor())
                onOK(event);
        },
        wxID_OK);
    Bind(wxEVT_BUTTON, &ePropertyWindow::onCancel, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &ePropertyWindow::onAssign, this, kAssignId);
    Bind(wxEVT_KEY_DOWN, &ePropertyWindow::onKeyEvent, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        onCancel(cancel);
    });
}

ePropertyWindow::~ePropertyWindow()
{
    // The grid outlives the rows and variables of a derived dialog, and commits its editor when it loses the focus.
    m_grid->forgetRows();
}

void ePropertyWindow::addButtons(eButtonMode mode)
{
    const auto addButton = [this](int id, const wxString& label) {
        auto* button = new wxButton(this, id, label);
        m_buttonSizer->Add(button, 0, wxALL, kButtonBorder);
        return button;
    };
    if (mode == eButtonMode::AssignOkCancel)
        addButton(kAssignId, "Assign");
    m_buttonSizer->AddStretchSpacer();
    wxButton* ok = addButton(wxID_OK, "OK");
    if (mode != eButtonMode::OkOnly) {
        addButton(wxID_CANCEL, "Cancel");
        ok->SetDefault();
    }
}

eProperty* ePropertyWindow::add(const eProperty& row)
{
    eProperty* own = &m_ownRows.emplace_back(row);
    addProperty(own);
    return own;
}

void ePropertyWindow::addProperty(eProperty* row)
{
    m_grid->addProperty(row);
}

wxPGProperty* ePropertyWindow::addCategory(const wxString& label)
{
    return m_grid->addCategory(label);
}

void ePropertyWindow::enableWhen(const std::vector<eProperty*>& rows, std::function<bool()> condition)
{
    addRule([this, rows, condition = std::move(condition)] {
        for (eProperty* row : rows)
            enableProperty(row, condition());
    });
}

void ePropertyWindow::showWhen(const std::vector<eProperty*>& rows, std::function<bool()> condition)
{
    addRule([this, rows, condition = std::move(condition)] {
        for (eProperty* row : rows)
            showProperty(row, condition());
    });
}

void ePropertyWindow::addRule(std::function<void()> rule)
{
    rule();
    m_rules.push_back(std::move(rule));
}

void ePropertyWindow::applyRules()
{
    for (const std::function<void()>& rule : m_rules)
        rule();
}

void ePropertyWindow::eRelay::onPropertyChanged(eProperty* row)
{
    window.onPropertyChanged(row);
    window.applyRules();
}

void ePropertyWindow::enableProperty(eProperty* row, bool enable)
{
    if (m_grid->holds(row))
        m_grid->EnableProperty(row->gridProperty, enable);
}

void ePropertyWindow::showProperty(eProperty* row, bool show)
{
    if (m_grid->holds(row) && (row->gridProperty->HasFlag(wxPG_PROP_HIDDEN) != 0) == show)
        m_grid->HideProperty(row->gridProperty, !show);
}

void ePropertyWindow::setLabel(eProperty* row, const wxString& text)
{
    if (m_grid->holds(row))
        m_grid->SetPropertyLabel(row->gridProperty, text);
}

void ePropertyWindow::setRangeInt(eProperty* row, int min, int max)
{
    if (!m_grid->holds(row))
        return;
    row->gridProperty->SetAttribute(wxPG_ATTR_MIN, min);
    row->gridProperty->SetAttribute(wxPG_ATTR_MAX, max);
}

void ePropertyWindow::setRangeFloat(eProperty* row, float min, float max)
{
    if (!m_grid->holds(row))
        return;
    row->gridProperty->SetAttribute(wxPG_ATTR_MIN, static_cast<double>(min));
    row->gridProperty->SetAttribute(wxPG_ATTR_MAX, static_cast<double>(max));
}

void ePropertyWindow::setRangeDouble(eProperty* row, double min, double max, double step)
{
    row->min = min;
    row->max = max;
    row->step = step;
    m_grid->updateRange(row);
}

void ePropertyWindow::refreshText(eProperty* row)
{
    m_grid->refreshText(row);
}

void ePropertyWindow::refreshValue(eProperty* row)
{
    m_grid->refreshValue(row);
}

void ePropertyWindow::setChoices(eProperty* row, const eChoiceItemList& choices)
{
    row->choices = choices;
    m_grid->refreshChoices(row);
}

void ePropertyWindow::selectProperty(eProperty* row)
{
    if (m_grid->holds(row))
        m_grid->SelectProperty(row->gridProperty, true);
}

bool ePropertyWindow::commitEditor()
{
    return m_grid->CommitChangesFromEditor() && !m_grid->editorHoldsRefusedText();
}

void ePropertyWindow::applyTheme()
{
    m_grid->SetCaptionBackgroundColour(kHeadingBackground());
    m_grid->SetCaptionTextColour(kHeadingText());
    const wxColour background = kWindowBackground();
    // The margin holds the headings' buttons that fold their rows away, in either scheme.
    m_grid->SetMarginColour(background);
    m_grid->SetEmptySpaceColour(background);
    // The light scheme keeps the toolkit's own colours and styles for the rest.
    if (!theDarkModeOn) {
        m_grid->SetWindowStyle(m_grid->GetWindowStyle() & ~wxPG_HIDE_MARGIN);
        return;
    }
    m_grid->SetCellTextColour(kTextColour());
    m_grid->SetCellBackgroundColour(background);
    m_grid->SetWindowStyle(wxBORDER_NONE);
    m_grid->SetLineColour(toColour(kRowLine));
    applyDialogTheme(this, false);
}

int ePropertyWindow::showModal(int width, int splitter)
{
    applyRules();
    const int wanted = scaledX(splitter < 0 ? getDefaultSplitterPosition() : splitter);
    const int labelWidth = std::max(wanted, m_grid->neededLabelWidth());
    const int clientWidth = scaledX(width) + labelWidth - wanted;
    const wxSize client(std::max(clientWidth, labelWidth + m_grid->neededValueWidth()), getPreferredHeight());
    setSizeAndCentre(this, ClientToWindowSize(client));
    if (wanted >= kLeastSplitterPosition)
        m_grid->keepLabelWidth(labelWidth);

    const int result = ShowModal();
    if (m_accepted)
        commitEditor();
    return result;
}

int ePropertyWindow::getPreferredHeight() const
{
    return m_grid->getPreferredHeight();
}

int ePropertyWindow::getDefaultSplitterPosition() const
{
    return kDefaultSplitterPosition;
}

void ePropertyWindow::bindKeyEvents(wxWindow* window)
{
    if (!window)
        return;
    window->Bind(wxEVT_KEY_DOWN, &ePropertyWindow::onKeyEvent, this);
    for (wxWindow* child : window->GetChildren())
        bindKeyEvents(child);
}

void ePropertyWindow::onOK(wxCommandEvent& /*event*/)
{
    commitEditor();
    m_accepted = true;
    EndDialog(wxID_OK);
}

void ePropertyWindow::onCancel(wxCommandEvent& /*event*/)
{
    EndDialog(wxID_CANCEL);
}

void ePropertyWindow::onAssign(wxCommandEvent& /*event*/)
{
    SetFocus();
}

void ePropertyWindow::onKeyEvent(wxKeyEvent& event)
{
    event.Skip();
}
