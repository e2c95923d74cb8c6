// The in-place editors of the smart grid's kinds of row.
// The `wx` prefix notwithstanding, the classes here are the program's own, built on the toolkit's.
#pragma once

#include "UI/Widgets/SmartGrid/SmartProperty.h"

class wxSGBoolEditor : public wxSGEditor {
public:
    bool quickChange(wxSGSmartGrid& grid, wxSGProperty& property, bool backwards) override;

private:
    wxWindow* open(wxWindow& rowsArea, const wxRect& cell, int initialKey) override;
};

/// Opens only a drop-down list; the cell goes on showing the value.
class wxSGEnumEditor : public wxSGEditor {
public:
    bool quickChange(wxSGSmartGrid& grid, wxSGProperty& property, bool backwards) override;
    void finishEditing() override;
    [[nodiscard]] bool keepsValueDrawn() const override { return true; }

private:
    wxWindow* open(wxWindow& rowsArea, const wxRect& cell, int initialKey) override;
};

class wxSGFloatEditor : public wxSGEditor {
    wxWindow* open(wxWindow& rowsArea, const wxRect& cell, int initialKey) override;
};

class wxSGIntEditor : public wxSGEditor {
    wxWindow* open(wxWindow& rowsArea, const wxRect& cell, int initialKey) override;
};

/// Runs the channel chooser.
class eSGChannelEditor : public wxSGEditor {
public:
    void finishEditing() override;
    [[nodiscard]] bool keepsValueDrawn() const override { return true; }

private:
    wxWindow* open(wxWindow& rowsArea, const wxRect& cell, int initialKey) override;
};
