// The controls and the layout of the channel editor.
#pragma once

#include <wx/dialog.h>

class eColouredTextView;
class eFormulaPickList;
class eFormulaView;
class wxButton;
class wxChoice;
class wxScrolledWindow;
class wxSizer;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

class eMathDialogBase : public wxDialog {
public:
    enum eControl {
        kChannelList = 25371,
        kConstantList = 25372,
        kFunctionList = 25373,
        kFrequencyChoice = 25376,
        kQuantityChoice = 25377,
        kUnitChoice = 25378,
        kFormulaView = 25379,
        kChannelSearch = 25384,
        kFunctionSearch = 25385,
        kDecimalsChoice = 25386,
    };

protected:
    explicit eMathDialogBase(wxWindow* parent);

    wxScrolledWindow* m_body = nullptr;  ///< holds every control but OK and Cancel
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_comment = nullptr;
    wxChoice* m_quantity = nullptr;
    wxChoice* m_unit = nullptr;
    wxChoice* m_decimals = nullptr;   ///< "Auto", then from 0 upwards
    wxChoice* m_frequency = nullptr;  ///< the slowest first, against the order of frequency indices
    eFormulaView* m_formula = nullptr;
    eColouredTextView* m_help = nullptr;
    wxButton* m_testButton = nullptr;
    wxStaticBitmap* m_statusIcon = nullptr;
    wxStaticText* m_statusText = nullptr;
    wxTextCtrl* m_channelSearch = nullptr;
    wxTextCtrl* m_functionSearch = nullptr;
    eFormulaPickList* m_channels = nullptr;
    eFormulaPickList* m_functions = nullptr;
    eFormulaPickList* m_constants = nullptr;

private:
    [[nodiscard]] wxSizer* makeSettings();
    [[nodiscard]] wxSizer* makeViews();
    [[nodiscard]] wxSizer* makeStatusRow();
    [[nodiscard]] wxSizer* makePickLists();

    [[nodiscard]] int leastViewHeight() const;
    [[nodiscard]] int leastListHeight() const;

    /// Where the screen is too low for the whole layout, the views and the lists give way, down to a few lines or
    /// rows each, and the body scrolls for what is still missing.
    void giveWayOnLowScreen(wxSizer& content);
};
