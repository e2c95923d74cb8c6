#include "UI/Properties/NumberProperties.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"

#include <charconv>
#include <limits>
#include <memory>

namespace {

/// Let into a number's field, so that a text with them is read as a real or refused, rather than losing a key.
const wxString kSeparators = ".,";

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

/// Keeps the keys of a number's field to those a number may hold, and leaves the judgement of the text to the
/// property, which says in a message why it refuses one. The toolkit's own refuses an empty field without a word of
/// its own, so that the grid shows the message of an earlier refusal or none of ours.
class eTypedNumberValidator : public wxNumericPropertyValidator {
public:
    using wxNumericPropertyValidator::wxNumericPropertyValidator;

    bool Validate(wxWindow* /*parent*/) override { return true; }
    [[nodiscard]] wxObject* Clone() const override { return new eTypedNumberValidator(*this); }
};

/// Made once, at the first editor: the grid may hold the one it was given while it validates.
wxValidator* numberValidator(std::unique_ptr<wxValidator>& kept, wxNumericPropertyValidator::NumericType type, int base)
{
    if (!kept) {
        auto validator = std::make_unique<eTypedNumberValidator>(type, base);
        validator->AddCharIncludes(kSeparators);
        kept = std::move(validator);
    }
    return kept.get();
}

}  // namespace

std::optional<double> readTypedReal(const wxString& text)
{
    double value = 0;
    if (!parseFiniteDouble(trimmed(text), value))
        return std::nullopt;
    return value == 0 ? 0.0 : value;  // "-0" is 0
}

std::optional<long> readTypedInteger(const wxString& text, int base)
{
    std::string digits = toUtf8(trimmed(text));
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
    if (isWithin(value.GetDouble(), m_minVal, m_maxVal))
        return true;
    validation.SetFailureMessage(
        beyondLimits(doubleToString(m_minVal.GetDouble()), doubleToString(m_maxVal.GetDouble())));
    return false;
}

wxValidator* eRealProperty::DoGetValidator() const
{
    return numberValidator(m_validator, wxNumericPropertyValidator::Float, 10);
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
wxValidator* eIntegerProperty<Toolkit>::DoGetValidator() const
{
    const auto type = std::is_same_v<Toolkit, wxUIntProperty> ? wxNumericPropertyValidator::Unsigned
                                                              : wxNumericPropertyValidator::Signed;
    return numberValidator(m_validator, type, base());
}

template class eIntegerProperty<wxIntProperty>;
template class eIntegerProperty<wxUIntProperty>;
