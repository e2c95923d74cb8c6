#include "UI/Properties/GridRows.h"

#include "UI/Properties/CanbusIDEditor.h"
#include "UI/Properties/ColorProperty.h"
#include "UI/Properties/SpecialProperties.h"
#include "UI/Widgets/ChannelChooser.h"

#include <wx/propgrid/advprops.h>

namespace {

using enum ePropertyKind;

wxPGProperty* withAttribute(wxPGProperty* property, const wxString& name, const wxVariant& value)
{
    property->SetAttribute(name, value);
    return property;
}

wxPGProperty* withSpinEditor(wxPGProperty* property, const eProperty& row)
{
    property->SetEditor(numberSpinEditor());
    property->SetAttribute(wxPG_ATTR_SPINCTRL_MOTION, true);
    return withAttribute(property, wxPG_ATTR_UNITS, row.units);
}

wxPGProperty* createReal(const eProperty& row, const wxString& name)
{
    eRealProperty* property =
        row.fullValue ? new wxFullValueFloatProperty(row.label, name) : new eRealProperty(row.label, name);
    property->setSingle(row.kind == Float);
    applyRealLimits(row, *property);
    property->SetAttribute(wxPG_FLOAT_PRECISION, row.precision);
    return withSpinEditor(property, row);
}

wxPGProperty* createInteger(const eProperty& row, const wxString& name)
{
    wxPGProperty* property =
        row.hex ? withAttribute(new eIntegerProperty<wxUIntProperty>(row.label, name), wxPG_UINT_BASE, wxPG_BASE_HEX)
                : new eIntegerProperty<wxIntProperty>(row.label, name);
    property->SetAttribute(wxPG_ATTR_MIN, row.intMin);
    property->SetAttribute(wxPG_ATTR_MAX, row.intMax);
    property->SetAttribute(wxPG_ATTR_SPINCTRL_STEP, row.intStep);
    return withSpinEditor(property, row);
}

wxPGProperty* createChoice(const eProperty& row, const wxString& name, wxPGChoices choices)
{
    return new eRendered<wxEnumProperty>(row.label, name, choices);
}

wxPGChoices bitmapChoices(const std::vector<wxBitmap>& bitmaps)
{
    wxPGChoices choices;
    for (int index = 0; index < std::ssize(bitmaps); ++index)
        choices.Add(blankLabel(index), bitmaps[index], index);
    return choices;
}

wxVariant integerIf(bool valid, const eProperty& row)
{
    return valid ? wxVariant(static_cast<long>(row.intValue())) : wxVariant();
}

}  // namespace

wxPGProperty* createGridProperty(const eProperty& row, const wxString& name)
{
    switch (row.kind) {
    case Float:
    case Double: return createReal(row, name);
    case Int: return createInteger(row, name);
    case Bool: return withAttribute(new eRendered<wxBoolProperty>(row.label, name), wxPG_BOOL_USE_CHECKBOX, true);
    case Choice: return createChoice(row, name, gridChoices(row.choices));
    case Text: return withAttribute(new eRendered<wxStringProperty>(row.label, name), wxPG_ATTR_UNITS, row.units);
    case Colour: return new eRendered<wxColourProperty>(row.label, name);
    case PaletteColour: return new eColorProperty(row.label, name);
    case Channel: return new eChannelPropertyPW(row.label, name);
    case Category: return new eRendered<wxPropertyCategory>(row.label, name);
    case File: return new eFilePropertyPW(row.label, name);
    case CanbusId:
        return withAttribute(new wxCanbusIDProperty(row.label, name), wxPG_FLOAT_PRECISION, row.canPrecision);
    case BitmapChoice: return createChoice(row, name, bitmapChoices(row.bitmaps));
    case None: break;
    }
    return nullptr;
}

wxPGChoices gridChoices(const eChoiceItemList& entries)
{
    wxPGChoices choices;
    for (const eChoiceItem& entry : entries)
        choices.Add(entry.label, entry.value);
    return choices;
}

void applyRealLimits(const eProperty& row, wxPGProperty& property)
{
    property.SetAttribute(wxPG_ATTR_MIN, row.min);
    property.SetAttribute(wxPG_ATTR_MAX, row.max);
    property.SetAttribute(wxPG_ATTR_SPINCTRL_STEP, row.step);
}

wxVariant readVariable(const eProperty& row)
{
    switch (row.kind) {
    case Float:
    case Double: return row.realValue();
    case Int:
    case PaletteColour:
    case CanbusId: return integerIf(true, row);
    case Choice: return integerIf(gridChoices(row.choices).Index(row.intValue()) != wxNOT_FOUND, row);
    case BitmapChoice: return integerIf(row.intValue() >= 0 && row.intValue() < std::ssize(row.bitmaps), row);
    case Bool: return *std::get<bool*>(row.value);
    case Text:
    case File: return std::get<wxString*>(row.value) ? *std::get<wxString*>(row.value) : row.text;
    case Colour: return WXVARIANT(*std::get<wxColour*>(row.value));
    case Channel: {
        const auto id = static_cast<eChannelId>(row.intValue());
        return id == kEmptyChannel ? wxString() : channelFieldText(id);
    }
    case Category:
    case None: break;
    }
    return {};
}

void writeVariable(const eProperty& row, const wxVariant& value)
{
    // An emptied number field has no value.
    if (value.IsNull())
        return;
    switch (row.kind) {
    case Float:
    case Double: row.setRealValue(value.GetDouble()); break;
    case Int:
    case Choice:
    case PaletteColour:
    case CanbusId:
    case BitmapChoice: row.setIntValue(static_cast<int>(value.GetLong())); break;
    case Bool: *std::get<bool*>(row.value) = value.GetBool(); break;
    case Text:
    case File:
        if (wxString* text = std::get<wxString*>(row.value))
            *text = value.GetString();
        break;
    case Colour: {
        wxColour colour;
        colour << value;
        *std::get<wxColour*>(row.value) = toColour(toRgb(colour));
        break;
    }
    case Channel:
    case Category:
    case None: break;
    }
}
