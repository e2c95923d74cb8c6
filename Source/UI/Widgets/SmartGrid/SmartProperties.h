// The kinds of row of a smart grid.
// The `wx` prefix notwithstanding, the classes here are the program's own, built on the toolkit's.
#pragma once

#include "Engine/Base/ChoiceItemList.h"
#include "Engine/Channels/ChannelId.h"
#include "UI/Widgets/SmartGrid/SmartProperty.h"

/// A row whose value can be edited.
class wxSGValueProperty : public wxSGProperty {
protected:
    wxSGValueProperty(const wxString& name, const wxString& side, int initial, int low = INT_MIN, int high = INT_MAX);
};

class wxSGBoolProperty : public wxSGValueProperty {
public:
    wxSGBoolProperty(const wxString& name, const wxString& side, bool initial)
        : wxSGValueProperty(name, side, initial, 0, 1)
    {
    }
    [[nodiscard]] wxString getValueText() const override { return value != 0 ? "[X]" : "[ ]"; }
    [[nodiscard]] wxSGEditor* getEditor() const override;
};

class wxSGEnumProperty : public wxSGValueProperty {
public:
    /// `entries` must outlive the property.
    wxSGEnumProperty(const wxString& name, const wxString& side, int initial, const eChoiceItemList& entries)
        : wxSGValueProperty(name, side, initial), choices(entries)
    {
    }
    [[nodiscard]] wxString getValueText() const override;
    [[nodiscard]] wxSGEditor* getEditor() const override;

    const eChoiceItemList& choices;
};

/// A fixed-point number: the value and its limits are raw, and show divided by the scale.
class wxSGFloatProperty : public wxSGValueProperty {
public:
    wxSGFloatProperty(const wxString& name, const wxString& side, int raw, int low, int high, double divisor);
    [[nodiscard]] wxString getValueText() const override;
    [[nodiscard]] wxSGEditor* getEditor() const override;
    [[nodiscard]] int decimals() const;
};

class wxSGIntProperty : public wxSGValueProperty {
public:
    wxSGIntProperty(const wxString& name, const wxString& side, int initial, int low, int high)
        : wxSGValueProperty(name, side, initial, low, high)
    {
    }
    [[nodiscard]] wxString getValueText() const override;
    [[nodiscard]] wxSGEditor* getEditor() const override;
};

class eSGChannelProperty : public wxSGValueProperty {
public:
    eSGChannelProperty(const wxString& name, const wxString& side, eChannelId channel)
        : wxSGValueProperty(name, side, static_cast<int>(channel))
    {
    }
    [[nodiscard]] wxString getValueText() const override;
    [[nodiscard]] wxSGEditor* getEditor() const override;
};

/// A fixed text; with children, a group.
class wxSGTextProperty : public wxSGProperty {
public:
    explicit wxSGTextProperty(const wxString& name, const wxString& text = {}) : wxSGProperty(name), m_text(text) {}
    [[nodiscard]] wxString getValueText() const override { return m_text; }

private:
    wxString m_text;
};

/// A channel's value at the cursor, in the channel's colour.
class eSGTextLogProperty : public wxSGProperty {
public:
    eSGTextLogProperty(const wxString& name, const wxString& side, eChannelId channel)
        : wxSGProperty(name, side), m_channel(channel)
    {
    }
    [[nodiscard]] wxString getValueText() const override { return m_text; }
    [[nodiscard]] eRgb getTextColour() const override;

    /// The host calls this when the cursor has moved.
    void refreshFromLog();

private:
    eChannelId m_channel;
    wxString m_text;
};
