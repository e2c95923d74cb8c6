// One node of a smart grid's tree, and the interface of the editors that change its value.
#pragma once

#include "Engine/Base/Rgb.h"

#include <climits>
#include <memory>
#include <vector>

#include <wx/bitmap.h>

class wxSGEditor;
class wxSGSmartGrid;

// The smart grid is dark in both colour schemes.
inline constexpr eRgb kSmartGridBackground{30, 30, 30};
inline constexpr eRgb kSmartGridText{220, 220, 220};

class wxSGProperty {
public:
    static constexpr int kNotListed = -1;

    explicit wxSGProperty(const wxString& name, const wxString& side = {}) : label(name), sideText(side) {}
    virtual ~wxSGProperty() = default;

    [[nodiscard]] virtual wxString getValueText() const { return {}; }
    [[nodiscard]] virtual wxSGEditor* getEditor() const { return nullptr; }
    virtual void setValue(int newValue) { value = newValue; }
    [[nodiscard]] virtual eRgb getTextColour() const { return kSmartGridText; }

    template <typename Property, typename... Arguments>
    Property& add(Arguments&&... arguments)
    {
        children.push_back(std::make_unique<Property>(std::forward<Arguments>(arguments)...));
        return static_cast<Property&>(*children.back());
    }

    [[nodiscard]] const auto& listedChildren() const { return childSource ? childSource->children : children; }
    [[nodiscard]] bool isGroup() const { return !isValueRow && !listedChildren().empty(); }

    wxString label;
    wxString sideText;
    int value = 1;  ///< the children are listed only while it is not 0
    int minValue = INT_MIN;
    int maxValue = INT_MAX;
    double scale = 1;  ///< the divisor of a fixed-point value
    wxBitmap icon;
    const wxSGProperty* childSource = nullptr;  ///< lends its children in place of this one's own
    std::vector<std::unique_ptr<wxSGProperty>> children;
    bool isValueRow = false;
    bool expanded = true;
    bool expandedInFilter = true;
    bool shownInFilter = true;
    int rowIndex = kNotListed;
};

/// One instance of each editor serves all properties of its type. It stores every change as it is made, so
/// cancelling only closes it.
class wxSGEditor {
public:
    virtual ~wxSGEditor() = default;

    /// Steps the value without opening a control; false for a type that cannot.
    virtual bool quickChange(wxSGSmartGrid& /*grid*/, wxSGProperty& /*property*/, bool /*backwards*/) { return false; }

    /// `initialKey` is the character that started the edit, or 0.
    virtual void startEditing(wxSGSmartGrid& grid, wxWindow& rowsArea, wxSGProperty& property, const wxRect& cell,
                              int initialKey);
    virtual void finishEditing();

    /// Whether the grid goes on drawing the value while the editor is open.
    [[nodiscard]] virtual bool keepsValueDrawn() const { return false; }

    [[nodiscard]] wxSGProperty* property() const { return m_property; }

protected:
    /// Makes the control, a child of `rowsArea`; none for an editor that has already finished by other means.
    virtual wxWindow* open(wxWindow& rowsArea, const wxRect& cell, int initialKey) = 0;

    /// Colours and focuses a control in the value cell, and lets Escape cancel it.
    void setUpControl(wxWindow& control);

    // A control outlives its edit until idle time, so each of these checks that it still speaks for it.
    void store(const wxWindow* control, int value);
    void accept(const wxWindow* control);

    wxSGSmartGrid* m_grid = nullptr;
    wxSGProperty* m_property = nullptr;
    wxWindow* m_control = nullptr;
};
