// The lists from which channels, functions and constants are put into a formula.
#pragma once

#include "Engine/Base/ChoiceItemList.h"

#include <wx/listbox.h>

class eColouredTextView;
class eFormulaView;
class wxTextCtrl;

/// Filled once, when it is made.
class eFormulaPickList : public wxListBox {
public:
    /// Both do nothing without a selection.
    void showSelectedHelp(eColouredTextView& view) const;
    void insertSelected(eFormulaView& formula) const;

    /// Selects, as a click would, the first of the items in which the text stands earliest, ignoring case.
    void search(const wxString& text);

    /// Lets the field search this list. Its present text is its placeholder, shown while it is not in use.
    void attachSearchField(wxTextCtrl& field);

protected:
    eFormulaPickList(wxWindow* parent, wxWindowID id);

private:
    virtual void showHelp(int item, eColouredTextView& view) const = 0;
    virtual void insert(int item, eFormulaView& formula) const = 0;
};

/// The aliases, then all channels.
class eChannelPickList : public eFormulaPickList {
public:
    eChannelPickList(wxWindow* parent, wxWindowID id);

private:
    void showHelp(int item, eColouredTextView& view) const override;
    void insert(int item, eFormulaView& formula) const override;

    eChoiceItemList m_channelEntries;
};

class eFunctionPickList : public eFormulaPickList {
public:
    eFunctionPickList(wxWindow* parent, wxWindowID id);

private:
    void showHelp(int item, eColouredTextView& view) const override;
    void insert(int item, eFormulaView& formula) const override;
};

class eConstantPickList : public eFormulaPickList {
public:
    eConstantPickList(wxWindow* parent, wxWindowID id);

private:
    void showHelp(int item, eColouredTextView& view) const override;
    void insert(int item, eFormulaView& formula) const override;
};
