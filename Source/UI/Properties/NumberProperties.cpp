#include "UI/Properties/NumberProperties.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>

namespace {

/// An edit that is no number, the empty one too, holds its text, which validation then refuses with a message of
/// ours; the toolkit would drop it without one, or refuse an empty one in its own words. A value set by the program
/// is refused at once.
bool holdUnreadText(wxVariant& variant, const wxString& text, int flags)
{
    if ((flags & wxPG_PROGRAMMATIC_VALUE) != 0)
        return false;
    variant = text;
    return true;
}

/// As the toolkit's readers do, true only where the value changes.
bool changeTo(wxVariant& variant, const wxVariant& number)
{
    if (!variant.IsNull() && variant.GetType() == number.GetType() && variant == number)
        return false;
    variant = number;
    return true;
}

bool refuseUnreadText(const wxVariant& value, wxPGValidationInfo& validation, const wxString& wanted)
{
    if (!value.IsType("string"))
        return false;
    const wxString typed = trimmed(value.GetString());
    validation.SetFailureMessage(typed.empty() ? formatText("An empty field is not %s.", wanted)
                                               : formatText("\"%s\" is not %s.", typed, wanted));
    return true;
}

template <typename Number>
bool isWithin(Number number, const wxVariant& low, const wxVariant& high)
{
    const auto limit = [](const wxVariant& bound) {
        if constexpr (std::is_floating_point_v<Number>)
            return bound.GetDouble();
        else
            return bound.GetLong();
    };
    return (low.IsNull() || number >= limit(low)) && (high.IsNull() || number <= limit(high));
}

wxString beyondLimits(const wxString& low, const wxString& high)
{
    return formatText("Value must be between %s and %s.", low, high);
}

/// Lets every key into a number's field, so that a blank or a letter typed by mistake shows in the text that the
/// property then refuses with a message; the toolkit's filter, which its spin editor sets where a property has no
/// validator, would drop the key without a word. Judging the text is left to the property: the toolkit's own
/// refuses an empty field without a word of its own.
class eAnyKeyValidator : public wxValidator {
public:
    bool Validate(wxWindow* /*parent*/) override { return true; }
    bool TransferToWindow() override { return true; }
    bool TransferFromWindow() override { return true; }
    [[nodiscard]] wxObject* Clone() const override { return new eAnyKeyValidator(*this); }
};

/// Made once, at the first editor: the grid may hold the one it was given while it validates.
wxValidator* anyKeyValidator(std::unique_ptr<wxValidator>& kept)
{
    if (!kept)
        kept = std::make_unique<eAnyKeyValidator>();
    return kept.get();
}

/// The toolkit's spin editor, which keeps a refused text when the field takes the focus back, from the box that
/// refused it or from a button that a Tab moved to, so that the user finds what they typed to mend it, and Return
/// reads it again. The toolkit's would show the row's value again.
class eNumberSpinEditor : public wxPGSpinCtrlEditor {
public:
    [[nodiscard]] wxString GetName() const override { return "eNumberSpinEditor"; }

    void OnFocus(wxPGProperty* property, wxWindow* control) const override
    {
        auto* field = dynamic_cast<wxTextCtrl*>(control);
        if (field == nullptr || !holdsRefusedText(*property, field->GetValue())) {
            wxPGSpinCtrlEditor::OnFocus(property, control);
            return;
        }
        field->SelectAll();
        if (wxPropertyGrid* grid = property->GetGrid())
            grid->EditorsValueWasModified();
    }

    /// The toolkit shows the value at the row's precision again, after Escape say.
    void UpdateControl(wxPGProperty* property, wxWindow* control) const override
    {
        wxPGSpinCtrlEditor::UpdateControl(property, control);
        auto* field = dynamic_cast<wxTextCtrl*>(control);
        if (field != nullptr && dynamic_cast<const eRealProperty*>(property) != nullptr &&
            !property->IsValueUnspecified())
            field->ChangeValue(property->GetValueAsString(wxPG_EDITABLE_VALUE));
    }

    /// A step by an arrow or a page key, or by a spin button, leaves the keys in the field, where the next key steps
    /// again or is typed; the toolkit's moves them to the grid, where an arrow selects another row, or to the
    /// buttons, and a digit goes nowhere.
    bool OnEvent(wxPropertyGrid* grid, wxPGProperty* property, wxWindow* control, wxEvent& event) const override
    {
        const wxEventType type = event.GetEventType();
        const bool step = (type == wxEVT_KEY_DOWN && isStepKey(static_cast<wxKeyEvent&>(event))) ||
                          type == wxEVT_SCROLL_LINEUP || type == wxEVT_SCROLL_LINEDOWN;
        const bool changed = wxPGSpinCtrlEditor::OnEvent(grid, property, control, event);
        // The toolkit shows the value stepped to at the row's precision, and the grid then reads the field.
        const auto* real = dynamic_cast<const eRealProperty*>(property);
        if (step && changed && real != nullptr && grid != nullptr && grid->GetEditorControl() != nullptr)
            SetControlStringValue(property, grid->GetEditorControl(), real->steppedText());
        if (step && grid != nullptr)  // once the grid has taken the change, which moves the focus to itself
            grid->CallAfter([grid, property] {
                wxTextCtrl* field = grid->GetEditorTextCtrl();
                if (field != nullptr && grid->GetSelection() == property && !field->HasFocus())
                    field->SetFocus();
            });
        return changed;
    }

private:
    static bool isStepKey(const wxKeyEvent& key)
    {
        switch (key.GetKeyCode()) {
        case WXK_UP:
        case WXK_DOWN:
        case WXK_PAGEUP:
        case WXK_PAGEDOWN: return true;
        default: return false;
        }
    }

    static bool holdsRefusedText(wxPGProperty& property, const wxString& text)
    {
        if (property.HasFlag(wxPG_PROP_READONLY))
            return false;
        wxVariant value = property.GetValue();
        if (!property.StringToValue(value, text, wxPG_EDITABLE_VALUE))
            return false;  // the text reads as the value that the row holds
        wxPGValidationInfo validation;
        return !property.ValidateValue(value, validation);
    }
};

/// Held within the limits.
double within(double value, const wxVariant& low, const wxVariant& high)
{
    if (!low.IsNull())
        value = std::max(value, low.GetDouble());
    if (!high.IsNull())
        value = std::min(value, high.GetDouble());
    return value;
}

/// Where a spin step starts: from the number in the row's field, which shows the row's value unless another was
/// typed, else, for a text that is no number, from the row's value. A number beyond the limits is cut to them first,
/// as a spin field of a row dialog cuts it, so that the step goes on from what was typed as it does within them. The
/// toolkit's would always start from the row's value, losing a number typed. A whole number is stepped as a real,
/// which holds every int exactly, so that no step overflows.
template <typename Number>
double stepStart(const wxPGProperty& property, Number kept, const wxVariant& low, const wxVariant& high)
{
    double start = static_cast<double>(kept);
    const wxPropertyGrid* grid = property.GetGrid();
    const wxTextCtrl* field =
        grid != nullptr && grid->GetSelection() == &property ? grid->GetEditorTextCtrl() : nullptr;
    wxVariant typed = property.GetValue();
    if (field != nullptr && property.StringToValue(typed, field->GetValue(), wxPG_EDITABLE_VALUE) &&
        !typed.IsType("string")) {
        if constexpr (std::is_floating_point_v<Number>)
            start = typed.GetDouble();
        else
            start = static_cast<double>(typed.GetLong());
    }
    return within(start, low, high);
}

/// More than a double's digits: the step adds what it adds, unrounded.
constexpr int kMostStepDecimals = 17;

/// The decimals of the shortest text of the value, where that has few enough.
std::optional<int> decimalsOf(double value, bool single)
{
    std::array<char, 512> buffer;
    const auto [end, error] =
        single ? std::to_chars(buffer.begin(), buffer.end(), static_cast<float>(value), std::chars_format::fixed)
               : std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed);
    if (error != std::errc())
        return std::nullopt;
    const char* point = std::find(buffer.data(), end, '.');
    const auto decimals = static_cast<int>(point == end ? 0 : end - point - 1);
    return decimals <= kMostStepDecimals ? std::optional(decimals) : std::nullopt;
}

/// The double that the shortest text of the float reads as.
double asTyped(double single)
{
    std::array<char, 64> buffer;
    const auto written = std::to_chars(buffer.begin(), buffer.end(), static_cast<float>(single));
    double value = single;
    if (written.ec == std::errc())
        std::from_chars(buffer.data(), written.ptr, value);
    return value;
}

}  // namespace

wxString exactRealText(double value, bool single)
{
    if (single)
        value = static_cast<float>(value);
    value = value == 0 ? 0.0 : value;  // never "-0", nor where a float is too small to hold the number
    const double magnitude = std::abs(value);
    const auto format = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e16) ? std::chars_format::fixed
                                                                                  : std::chars_format::general;
    std::array<char, 512> buffer;
    const auto [end, error] = single ? std::to_chars(buffer.begin(), buffer.end(), static_cast<float>(value), format)
                                     : std::to_chars(buffer.begin(), buffer.end(), value, format);
    if (error != std::errc())
        return doubleToString(value);
    std::replace(buffer.data(), end, '.', decimalSeparator());
    return wxString::FromAscii(buffer.data(), end - buffer.data());
}

double addSteps(double start, double step, long steps, bool single)
{
    const double sum = start + step * static_cast<double>(steps);
    const std::optional<int> startDecimals = decimalsOf(start, single);
    const std::optional<int> stepDecimals = decimalsOf(step, single);
    if (!std::isfinite(sum) || !startDecimals || !stepDecimals)
        return sum;
    std::array<char, 512> buffer;
    const auto written = std::to_chars(buffer.begin(), buffer.end(), sum, std::chars_format::fixed,
                                       std::max(*startDecimals, *stepDecimals));
    double rounded = sum;
    if (written.ec != std::errc() || std::from_chars(buffer.data(), written.ptr, rounded).ec != std::errc())
        return sum;
    return rounded;
}

const wxPGEditor* numberSpinEditor()
{
    static const wxPGEditor* const editor = wxPropertyGrid::RegisterEditorClass(new eNumberSpinEditor);
    return editor;
}

std::optional<double> readTypedReal(const wxString& text)
{
    double value = 0;
    if (!parseTypedDouble(trimmed(text), value))
        return std::nullopt;
    return value == 0 ? 0.0 : value;  // "-0" is 0
}

std::optional<long> readTypedInteger(const wxString& text, int base)
{
    std::string digits = toUtf8(trimmed(text));
    if (base == 16 && (digits.starts_with("0x") || digits.starts_with("0X")))
        digits.erase(0, 2);
    const bool plus = base == 10 && digits.starts_with('+');
    if (plus)
        digits.erase(0, 1);
    const bool negative = digits.starts_with('-');
    if (digits.starts_with('+') || (negative && (plus || base != 10)))
        return std::nullopt;
    long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (end != digits.data() + digits.size() || (error != std::errc() && error != std::errc::result_out_of_range))
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return negative ? std::numeric_limits<long>::min() : std::numeric_limits<long>::max();
    return value;
}

bool eRealProperty::StringToValue(wxVariant& variant, const wxString& text, int flags) const
{
    if (trimmed(text).empty() && (flags & wxPG_PROGRAMMATIC_VALUE) != 0)
        return wxFloatProperty::StringToValue(variant, {}, flags);
    const std::optional<double> number = readTypedReal(text);
    if (!number)
        return holdUnreadText(variant, text, flags);
    return changeTo(variant, wxVariant(*number));
}

bool eRealProperty::ValidateValue(wxVariant& value, wxPGValidationInfo& validation) const
{
    if (value.IsNull())
        return wxFloatProperty::ValidateValue(value, validation);
    if (refuseUnreadText(value, validation, "a number"))
        return false;
    if (std::isfinite(value.GetDouble()) && isWithin(value.GetDouble(), m_minVal, m_maxVal))
        return true;
    validation.SetFailureMessage(
        beyondLimits(doubleToString(m_minVal.GetDouble()), doubleToString(m_maxVal.GetDouble())));
    return false;
}

wxVariant eRealProperty::AddSpinStepValue(long stepScale) const
{
    const double step = m_spinStep.IsNull() ? 1.0 : m_spinStep.GetDouble();
    const double start = stepStart(*this, GetValue().GetDouble(), m_minVal, m_maxVal);
    m_stepped = within(addSteps(start, step, stepScale, m_single), m_minVal, m_maxVal);
    return m_stepped;
}

wxString eRealProperty::steppedText() const
{
    return exactRealText(m_stepped.GetDouble(), m_single);
}

wxString eRealProperty::ValueToString(wxVariant& value, int flags) const
{
    if (value.IsType("string"))  // a text held to be refused
        return value.GetString();
    if (value.IsNull() || m_precision < 0)
        return wxFloatProperty::ValueToString(value, flags);
    if ((flags & (wxPG_EDITABLE_VALUE | wxPG_FULL_VALUE)) != 0)
        return exactRealText(value.GetDouble(), m_single);
    // Halves away from zero, as every other number of the program is shown, and no zeros at the end. A float is
    // rounded as the number it was typed as: 0.565 is held as 0.564999997615814 and shows 0.57 all the same.
    wxString text = formatRounded(m_single ? asTyped(value.GetDouble()) : value.GetDouble(), m_precision);
    if (text.Contains(decimalSeparator())) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.EndsWith(decimalSeparator()))
            text.RemoveLast();
    }
    return text;
}

wxValidator* eRealProperty::DoGetValidator() const
{
    return anyKeyValidator(m_validator);
}

template <typename Toolkit>
int eIntegerProperty<Toolkit>::base() const
{
    if constexpr (std::is_same_v<Toolkit, wxUIntProperty>)
        return this->m_realBase;
    else
        return 10;
}

template <typename Toolkit>
bool eIntegerProperty<Toolkit>::StringToValue(wxVariant& variant, const wxString& text, int flags) const
{
    if (trimmed(text).empty() && (flags & wxPG_PROGRAMMATIC_VALUE) != 0)
        return Toolkit::StringToValue(variant, {}, flags);
    const std::optional<long> number = readTypedInteger(text, base());
    if (!number)
        return holdUnreadText(variant, text, flags);
    return changeTo(variant, wxVariant(*number));
}

template <typename Toolkit>
bool eIntegerProperty<Toolkit>::ValidateValue(wxVariant& value, wxPGValidationInfo& validation) const
{
    if (value.IsNull())
        return Toolkit::ValidateValue(value, validation);
    if (refuseUnreadText(value, validation, "a whole number"))
        return false;
    if (isWithin(value.GetLong(), this->m_minVal, this->m_maxVal))
        return true;
    const auto shown = [this](const wxVariant& bound) {
        wxVariant copy = bound;
        return this->ValueToString(copy);
    };
    validation.SetFailureMessage(beyondLimits(shown(this->m_minVal), shown(this->m_maxVal)));
    return false;
}

template <typename Toolkit>
wxVariant eIntegerProperty<Toolkit>::AddSpinStepValue(long stepScale) const
{
    const double step = this->m_spinStep.IsNull() ? 1.0 : static_cast<double>(this->m_spinStep.GetLong());
    const double start = stepStart(*this, this->GetValue().GetLong(), this->m_minVal, this->m_maxVal);
    const double value = within(start + step * static_cast<double>(stepScale), this->m_minVal, this->m_maxVal);
    return wxVariant(truncateToInt<long>(value));
}

template <typename Toolkit>
wxValidator* eIntegerProperty<Toolkit>::DoGetValidator() const
{
    return anyKeyValidator(m_validator);
}

template class eIntegerProperty<wxIntProperty>;
template class eIntegerProperty<wxUIntProperty>;
