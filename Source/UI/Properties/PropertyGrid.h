// The toolkit's property grid showing `eProperty` rows. Every accepted edit goes straight into the row's variable.
#pragma once

#include "UI/Properties/Property.h"

#include <wx/propgrid/propgrid.h>

/// Operations on a row that the grid does not hold do nothing.
class ePropertyGrid : public wxPropertyGrid {
public:
    ePropertyGrid(wxWindow* parent, eIPropertyGridListener* listener, long style);
    ~ePropertyGrid() override;

    void addProperty(eProperty* row) { insertProperty(row, m_rows.size()); }

    /// Before the row at `index`, or at the end.
    void insertProperty(eProperty* row, std::size_t index);
    wxPGProperty* addCategory(const wxString& label);
    void removeProperty(eProperty* row);

    /// Removes every row and heading.
    void Clear() override;

    /// From now on the grid touches neither rows nor listener, which may be gone.
    void forgetRows();

    [[nodiscard]] const std::vector<eProperty*>& rows() const { return m_rows; }
    [[nodiscard]] bool holds(const eProperty* row) const;

    /// Whether the open editor holds a text that its row refuses: one that a click elsewhere was told about, and the
    /// toolkit then counts as no edit, so that committing the editor succeeds and the text would be lost.
    [[nodiscard]] bool editorHoldsRefusedText() const;

    /// Applies the min, max and step of a double row again.
    void updateRange(eProperty* row);

    /// Shows the row's `text`.
    void refreshText(eProperty* row);

    /// Shows the variable's value after the program has changed it. The listener is not told.
    void refreshValue(eProperty* row);

    /// Shows the `choices` of a choice row after they have changed, and the variable's value among them.
    void refreshChoices(eProperty* row);

    /// Runs the channel chooser for a channel row.
    void chooseChannel(wxPGProperty* property);

    /// Runs the palette editor for a palette-colour row, which takes the colour that is selected on OK.
    void editPalette(wxPGProperty* property);

    void notifyListener(eProperty* row);

    [[nodiscard]] int getPreferredHeight() const;

    /// The width that shows every label whole, and the one that shows every entry of the choice rows.
    [[nodiscard]] int neededLabelWidth() const;
    [[nodiscard]] int neededValueWidth() const;

    /// Places the splitter, now and whenever the grid is resized: the toolkit narrows the column for good if a
    /// window passes through a small size on its way to the screen.
    void keepLabelWidth(int width);

    void DoShowPropertyError(wxPGProperty* property, const wxString& message) override;

protected:
    virtual void onPropertyChanged(wxPropertyGridEvent& event);

private:
    [[nodiscard]] eProperty* rowOf(const wxPGProperty* property) const;
    [[nodiscard]] wxString uniqueName();
    void showValue(const eProperty& row, const wxVariant& value);
    void onButton(wxCommandEvent& event);
    void onCharHook(wxKeyEvent& event);
    /// The row after or before, that can take the keys.
    [[nodiscard]] wxPGProperty* rowBeside(const wxPGProperty* from, bool before) const;
    /// Takes the value of the row's field and moves the keys to the next row's, or the one before. False where
    /// there is none, and the keys leave the grid.
    bool tabToRow(bool backwards);
    void onClick(wxMouseEvent& event);
    void takeChannelText(eProperty& row, const wxString& text);

    eIPropertyGridListener* m_listener;
    std::vector<eProperty*> m_rows;  ///< in screen order
    int m_extraRows = 0;             ///< headings that are no rows
    int m_nameCount = 0;
    int m_labelWidth = 0;
    bool m_channelRefused = false;  ///< by the last write-back of a channel row
};
