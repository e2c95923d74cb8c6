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
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {

constexpr int kFieldWidth = 200;
constexpr int kCommentWidth = 410;
constexpr int kViewHeight = 200;
constexpr int kFormulaWidth = 350;
constexpr int kSettingsGap = 10;
constexpr int kLeastLines = 2;  ///< of a view or a list that gives way on a low screen

}  // namespace

eMathDialogBase::eMathDialogBase(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Channel Editor")
{
    // On a low screen the views and the lists give way.
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(makeSettings());
    content->AddSpacer(kSettingsGap);
    content->Add(makeViews(), 1, wxEXPAND);
    content->Add(makeStatusRow(), 0, wxEXPAND);
    content->Add(makePickLists(), 1, wxEXPAND);
    finishEditorLayout(this, content);
    // The unit choice, empty until a quantity with units is chosen, is as high as the others.
    m_unit->SetMinSize({m_unit->GetMinSize().x, m_decimals->GetBestSize().y});
    giveWayOnLowScreen();
    m_statusIcon->SetBackgroundColour(kWindowBackground());
}

void eMathDialogBase::giveWayOnLowScreen()
{
    const int need = ClientToWindowSize(GetSizer()->GetMinSize()).y;
    int over = need - clampToWorkArea({1, need}).y;
    if (over <= 0) {
        fitDialogToContent(this, true, 0);
        return;
    }
    const int least = kLeastLines * GetCharHeight();
    // The views' row first, then the lists' row, each by half of what is missing or all that it can give.
    const auto shrink = [least](std::initializer_list<wxWindow*> row, int by) {
        int given = 0;
        for (wxWindow* control : row) {
            const wxSize size = control->GetMinSize();
            const int height = std::max(least, size.y - by);
            given = std::max(given, size.y - height);
            control->SetMinSize({size.x, height});
        }
        return given;
    };
    over -= shrink({m_formula, m_help}, (over + 1) / 2);
    over -= shrink({m_channels, m_functions, m_constants}, over);
    if (over > 0)
        shrink({m_formula, m_help}, over);
    fitDialogToContent(this, true, 0);
}

wxSizer* eMathDialogBase::makeSettings()
{
    const auto makeWideChoice = [this](int id) {
        return new wxChoice(this, id, wxDefaultPosition, scaledSize({kFieldWidth, -1}), 0, nullptr, wxBORDER_NONE);
    };
    m_name = makeField(this, {}, kFieldWidth);
    m_comment = makeField(this, {}, kCommentWidth);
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
    m_formula = new eFormulaView(this, kFormulaView);
    m_formula->SetMinSize(scaledSize({kFormulaWidth, kViewHeight}));
    m_help = new eColouredTextView(this, wxID_ANY, wxRE_READONLY);
    m_help->SetMinSize(scaledSize({kFormulaWidth / 2, kViewHeight}));
    m_help->GetCaret()->Hide();

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(captioned("Formula editor", {m_formula}), 2, wxEXPAND);
    row->Add(captioned("Help", {m_help}), 1, wxEXPAND);
    return row;
}

wxSizer* eMathDialogBase::makeStatusRow()
{
    m_testButton = new wxButton(this, wxID_APPLY, "Test formula");
    m_statusIcon = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap, wxDefaultPosition,
                                      theIconRegistry.getBitmap("statusOk").GetSize());
    m_statusText =
        new wxStaticText(this, wxID_ANY, {}, wxDefaultPosition, {1, -1}, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const wxSizerFlags centred = wxSizerFlags().CentreVertical().Border(wxALL, kEditorBorder);
    row->Add(m_testButton, centred);
    row->Add(m_statusIcon, centred);
    row->Add(m_statusText, wxSizerFlags(centred).Proportion(1));
    return row;
}

wxSizer* eMathDialogBase::makePickLists()
{
    m_channelSearch = makeField(this, "Search channel...", kFieldWidth, kChannelSearch);
    m_channels = new eChannelPickList(this, kChannelList);
    m_channels->attachSearchField(*m_channelSearch);
    m_functionSearch = makeField(this, "Search function...", kFieldWidth, kFunctionSearch);
    m_functions = new eFunctionPickList(this, kFunctionList);
    m_functions->attachSearchField(*m_functionSearch);
    m_constants = new eConstantPickList(this, kConstantList);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(captioned("Channels", {m_channelSearch, m_channels}), 1, wxEXPAND);
    row->Add(captioned("Functions", {m_functionSearch, m_functions}), 1, wxEXPAND);
    row->Add(captioned("Constants", {m_constants}), 1, wxEXPAND);
    return row;
}
