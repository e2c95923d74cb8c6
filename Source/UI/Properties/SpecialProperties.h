// The toolkit properties behind full-value, channel and file rows.
// The `wx` prefix notwithstanding, the classes here are the program's own, built on the toolkit's.
#pragma once

#include "UI/Properties/CellRenderer.h"
#include "UI/Properties/NumberProperties.h"

#include <wx/propgrid/propgrid.h>

/// Shows at least its precision's decimals, and more where the value has them.
class wxFullValueFloatProperty : public eRealProperty {
public:
    using eRealProperty::eRealProperty;

    [[nodiscard]] wxString ValueToString(wxVariant& value, int flags) const override;
};

/// A channel's name with a button. Clicks on that reach the grid, which runs the chooser; F4 does the same.
class eChannelPropertyPW : public eRendered<wxStringProperty> {
public:
    using eRendered::eRendered;

    [[nodiscard]] const wxPGEditor* DoGetEditorClass() const override { return wxPGEditor_TextCtrlAndButton; }
    bool OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event) override;
};

/// A path with a button for the file dialog; F4 opens that too.
class eFilePropertyPW : public eRendered<wxFileProperty> {
public:
    using eRendered::eRendered;

    bool OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event) override;

protected:
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
};

[[nodiscard]] bool isKeyDown(const wxEvent& event, int keyCode);

/// For entry `index` of a list of pictures. It looks empty, but the toolkit's combo box tells its entries apart by
/// their labels.
[[nodiscard]] wxString blankLabel(int index);
