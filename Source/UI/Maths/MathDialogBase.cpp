#include "UI/Maths/MathDialogBase.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Maths/MathChannel.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Maths/EditorControls.h"
#include "UI/Maths/FormulaPickList.h"
#include "UI/Maths/FormulaView.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"

#include <wx/button.h>
#include <wx/caret.h>
#include <wx/choice.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {

constexpr int kFieldWidth = 200;
constexpr int kCommentWidth = 410;
constexpr int kViewHeight = 200;
constexpr int kFormulaWidth = 350;
constexpr int kSettingsGap = 10;
constexpr int kLeastViewLines = 2;  ///< of a view that gives way on a low screen
constexpr int kLeastListRows = 4;   ///< of a list that gives way on a low screen
constexpr int kListRowPadding = 8;  ///< that the toolkit draws around the text of a list's row

/// Lowers each control of the row towards `least` by `by` pixels; gives how many pixels the row gave.
int shrinkRow(std::initializer_list<wxWindow*> row, int least, int by)
{
    int given = 0;
    for (wxWindow* control : row) {
        const wxSize size = control->GetMinSize();
        const int height = std::max(least, size.y - by);
        given = std::max(given, size.y - height);
        control->SetMinSize({size.x, height});
    }
    return given;
}

}  // namespace

eMathDialogBase::eMathDialogBase(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Channel Editor")
{
    // The settings, the views and the lists scroll together on a screen too low for them; OK and Cancel stay below.
    m_body = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxBORDER_NONE);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(makeSettings());
    content->AddSpacer(kSettingsGap);
    content->Add(makeViews(), 1, wxEXPAND);
    content->Add(makeStatusRow(), 0, wxEXPAND);
    content->Add(makePickLists(), 1, wxEXPAND);
    finishEditorLayout(this, m_body, content);
    // The unit choice, empty until a quantity with units is chosen, is as high as the others.
    m_unit->SetMinSize({m_unit->GetMinSize().x, m_decimals->GetBestSize().y});
    giveWayOnLowScreen(*content);
    m_statusIcon->SetBackgroundColour(kWindowBackground());
}

int eMathDialogBase::leastViewHeight() const
{
    // A line of text and the view's margins above and below it.
    const int line = m_formula->GetCharHeight();
    return kLeastViewLines * line + line / 2;
}

int eMathDialogBase::leastListHeight() const
{
    // A row is a line of text with the padding that the toolkit draws around it.
    const int row = m_channels->GetCharHeight() + kListRowPadding;
    return kLeastListRows * row + row / 2;
}

void eMathDialogBase::giveWayOnLowScreen(wxSizer& content)
{
    wxSizer* body = m_body->GetSizer();
    const int around = ClientToWindowSize(GetSizer()->GetMinSize()).y - body->GetMinSize().y;
    const int room = clampToWorkArea({1, around + body->GetMinSize().y}).y;
    const auto over = [&] { return around + body->GetMinSize().y - room; };
    if (over() > 0) {
        // Rows that share the spare height also share their least one: each row keeps only its own.
        for (wxSizerItem* row : content.GetChildren())
            row->SetProportion(0);
    }
    // The views' row first, then the lists' row, each by half of what is missing or all that it can give; again
    // while either gives, as a row's sizer may round what it gives.
    for (int given = 1; over() > 0 && given > 0;) {
        given = shrinkRow({m_formula, m_help}, leastViewHeight(), (over() + 1) / 2);
        given += shrinkRow({m_channels, m_functions, m_constants}, leastListHeight(), over());
        if (over() > 0)
            given += shrinkRow({m_formula, m_help}, leastViewHeight(), over());
    }
    // What is still missing, the body scrolls.
    wxSize size = body->GetMinSize();
    if (over() > 0) {
        size.y -= over();
        size.x += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_body);
        m_body->SetScrollRate(0, GetCharHeight());
    }
    m_body->SetMinSize(size);
    m_body->FitInside();
    fitDialogToContent(this, true, 0);
}

wxSizer* eMathDialogBase::makeSettings()
{
    const auto makeWideChoice = [this](int id) {
        return new wxChoice(m_body, id, wxDefaultPosition, scaledSize({kFieldWidth, -1}), 0, nullptr, wxBORDER_NONE);
    };
    m_name = makeField(m_body, {}, kFieldWidth);
    m_comment = makeField(m_body, {}, kCommentWidth);
    m_quantity = makeWideChoice(kQuantityChoice);
    m_unit = makeWideChoice(kUnitChoice);

    m_decimals = makeWideChoice(kDecimalsChoice);
    m_decimals->Append("Auto");
    for (int decimals = 0; decimals <= kMaxMathDecimals; ++decimals)
        m_decimals->Append(intToString(decimals));

    m_frequency = makeWideChoice(kFrequencyChoice);
    for (const int hertz : theFrequencyHz)
        m_frequency->Insert(intToString(hertz) + " Hz", 0);

    wxSizer* rows = makeRowGrid();
    addLabelledRow(*rows, "Name:", {m_name});
    addLabelledRow(*rows, "Comment:", {m_comment});
    addLabelledRow(*rows, "Quantity/Unit:", {m_quantity, m_unit});
    addLabelledRow(*rows, "Decimal places:", {m_decimals});
    addLabelledRow(*rows, "Frequency:", {m_frequency});
    return rows;
}

wxSizer* eMathDialogBase::makeViews()
{
    m_formula = new eFormulaView(m_body, kFormulaView);
    m_formula->SetMinSize(scaledSize({kFormulaWidth, kViewHeight}));
    m_help = new eColouredTextView(m_body, wxID_ANY, wxRE_READONLY);
    m_help->SetMinSize(scaledSize({kFormulaWidth / 2, kViewHeight}));
    m_help->GetCaret()->Hide();

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(captioned("Formula editor", {m_formula}), 2, wxEXPAND);
    row->Add(captioned("Help", {m_help}), 1, wxEXPAND);
    return row;
}

wxSizer* eMathDialogBase::makeStatusRow()
{
    m_testButton = new wxButton(m_body, wxID_APPLY, "Test formula");
    m_statusIcon = new wxStaticBitmap(m_body, wxID_ANY, wxNullBitmap, wxDefaultPosition,
                                      theIconRegistry.getBitmap("statusOk").GetSize());
    m_statusText =
        new wxStaticText(m_body, wxID_ANY, {}, wxDefaultPosition, {1, -1}, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const wxSizerFlags centred = wxSizerFlags().CentreVertical().Border(wxALL, kEditorBorder);
    row->Add(m_testButton, centred);
    row->Add(m_statusIcon, centred);
    row->Add(m_statusText, wxSizerFlags(centred).Proportion(1));
    return row;
}

wxSizer* eMathDialogBase::makePickLists()
{
    m_channelSearch = makeField(m_body, "Search channel...", kFieldWidth, kChannelSearch);
    m_channels = new eChannelPickList(m_body, kChannelList);
    m_channels->attachSearchField(*m_channelSearch);
    m_functionSearch = makeField(m_body, "Search function...", kFieldWidth, kFunctionSearch);
    m_functions = new eFunctionPickList(m_body, kFunctionList);
    m_functions->attachSearchField(*m_functionSearch);
    m_constants = new eConstantPickList(m_body, kConstantList);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(captioned("Channels", {m_channelSearch, m_channels}), 1, wxEXPAND);
    row->Add(captioned("Functions", {m_functionSearch, m_functions}), 1, wxEXPAND);
    row->Add(captioned("Constants", {m_constants}), 1, wxEXPAND);
    return row;
}
