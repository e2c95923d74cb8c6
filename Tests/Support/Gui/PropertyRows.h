// Reaches the rows of a settings dialog by their labels.
#pragma once

#include "UI/Properties/PropertyGrid.h"
#include "UI/Properties/PropertyWindow.h"

#include <stdexcept>

[[nodiscard]] inline eProperty& rowOf(wxDialog& dialog, const wxString& label)
{
    for (eProperty* row : dynamic_cast<ePropertyWindow&>(dialog).grid().rows()) {
        if (row->label == label)
            return *row;
    }
    throw std::runtime_error("no row " + label.utf8_string());
}

/// As if the user had entered the value.
inline void edit(wxDialog& dialog, const wxString& label, const wxVariant& value)
{
    dynamic_cast<ePropertyWindow&>(dialog).grid().ChangePropertyValue(rowOf(dialog, label).gridProperty, value);
}
