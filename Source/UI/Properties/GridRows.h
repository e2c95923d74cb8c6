// The translation between a row and the toolkit property that shows it.
#pragma once

#include "UI/Properties/Property.h"

#include <wx/propgrid/property.h>

/// With the row's editor and limits, but no value yet. None for a row without a kind.
[[nodiscard]] wxPGProperty* createGridProperty(const eProperty& row, const wxString& name);

[[nodiscard]] wxPGChoices gridChoices(const eChoiceItemList& entries);
void applyRealLimits(const eProperty& row, wxPGProperty& property);

/// The variable as the toolkit property holds it; null for a heading and for a choice that is none of the entries.
[[nodiscard]] wxVariant readVariable(const eProperty& row);

/// Does nothing for a heading, or for a channel row, whose text needs parsing.
void writeVariable(const eProperty& row, const wxVariant& value);
