// The dialog behind every settings grid. A dialog declares rows that point at its own copies of the settings:
//
//     eAxisDialog::eAxisDialog(wxWindow* parent, const eAxis& axis) : ePropertyWindow(parent, "Axis"), m_axis(axis)
//     {
//         addCategory("Range");
//         add(eProperty().initChoice("Mode", numberedChoices({"Autoscale", "Manual"}), &m_axis.mode));
//         eProperty* minimum = add(eProperty().initDouble("Min", &m_axis.min, -100, 100, 1, 2));
//         enableWhen({minimum}, [this] { return m_axis.mode == eAxisMode::Manual; });
//     }
//
// and the caller takes the copies over when `showModal` returns wxID_OK.
#pragma once

#include "UI/Properties/Property.h"

#include <deque>

#include <wx/dialog.h>

class ePropertyGrid;
class wxBoxSizer;
class wxButton;

enum class eButtonMode { OkCancel = 0, AssignOkCancel = 1, OkOnly = 3 };

class ePropertyWindow : public wxDialog, public eIPropertyGridListener {
public:
    static constexpr int kAssignId = 8290;

    /// The title is also the grid's first heading.
    ePropertyWindow(wxWindow* parent, const wxString& title, eButtonMode mode = eButtonMode::OkCancel);
    ~ePropertyWindow() override;

    /// Appends a copy of the row, which the dialog owns, and returns it.
    eProperty* add(const eProperty& row);

    /// Appends a row that the caller owns.
    void addProperty(eProperty* row);
    wxPGProperty* addCategory(const wxString& label);

    /// The condition is asked now, before the dialog is shown, and after every change.
    void enableWhen(const std::vector<eProperty*>& rows, std::function<bool()> condition);
    void showWhen(const std::vector<eProperty*>& rows, std::function<bool()> condition);

    void enableProperty(eProperty* row, bool enable);
    void showProperty(eProperty* row, bool show);
    void setLabel(eProperty* row, const wxString& text);
    void setRangeInt(eProperty* row, int min, int max);
    void setRangeFloat(eProperty* row, float min, float max);

    /// Gives a double row new limits and a new step.
    void setRangeDouble(eProperty* row, double min, double max, double step);

    /// Shows the row's `text`.
    void refreshText(eProperty* row);

    /// Shows the variable's value after the dialog has changed it. `onPropertyChanged` is not called.
    void refreshValue(eProperty* row);

    /// Replaces the entries of a choice row.
    void setChoices(eProperty* row, const eChoiceItemList& choices);

    /// Selects the row and gives its editor the focus, as after a refused OK.
    void selectProperty(eProperty* row);

    /// Writes a value that is still being typed. False when the grid refuses it.
    bool commitEditor();

    void applyTheme();

    /// Both sizes are for 96 dpi, and grow where labels need it; a negative splitter is the default one.
    int showModal(int width, int splitter = -1);

    [[nodiscard]] bool accepted() const { return m_accepted; }
    [[nodiscard]] ePropertyGrid& grid() const { return *m_grid; }

    void onPropertyChanged(eProperty* /*row*/) override {}

protected:
    [[nodiscard]] virtual int getPreferredHeight() const;
    [[nodiscard]] virtual int getDefaultSplitterPosition() const;

    /// Passes the key presses of a window and all its children to `onKeyEvent`.
    virtual void bindKeyEvents(wxWindow* window);

    /// The open editor has been committed when this is called, so an override can check the variables, and then
    /// either return to stay open or call this one.
    virtual void onOK(wxCommandEvent& event);

    /// Also called for the close box.
    virtual void onCancel(wxCommandEvent& event);
    virtual void onAssign(wxCommandEvent& event);
    virtual void onKeyEvent(wxKeyEvent& event);

    /// For a dialog that adds controls of its own.
    [[nodiscard]] wxBoxSizer* mainSizer() const { return m_mainSizer; }
    [[nodiscard]] wxBoxSizer* gridSizer() const { return m_gridSizer; }
    [[nodiscard]] wxBoxSizer* buttonSizer() const { return m_buttonSizer; }

private:
    /// Stands between grid and dialog, so that the rules apply whatever `onPropertyChanged` does.
    struct eRelay : eIPropertyGridListener {
        explicit eRelay(ePropertyWindow& owner) : window(owner) {}
        void onPropertyChanged(eProperty* row) override;

        ePropertyWindow& window;
    };

    void addButtons(eButtonMode mode);
    void addRule(std::function<void()> rule);
    void applyRules();

    eRelay m_relay{*this};
    ePropertyGrid* m_grid;
    wxBoxSizer* m_mainSizer;
    wxBoxSizer* m_gridSizer;
    wxBoxSizer* m_buttonSizer;
    std::deque<eProperty> m_ownRows;
    std::vector<std::function<void()>> m_rules;
    bool m_accepted = false;
};
