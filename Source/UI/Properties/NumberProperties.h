// The toolkit properties behind real and integer rows. A row takes the number typed exactly, or refuses the text
// with a message and keeps its value: the toolkit's own would drop a text it cannot read without a word, and take
// a real a little beyond its limits where it rounds to them at the row's precision.
#pragma once

#include "UI/Properties/CellRenderer.h"

#include <memory>
#include <optional>

#include <wx/propgrid/props.h>

/// A real as it may be typed: blanks around it, "." or "," as its separator, a sign and an exponent. A number beyond
/// every finite double (1e309) is an infinity of its sign, which no row's limits take; one nearer to zero than the
/// smallest (1e-400) is 0. Nothing for any other text, "inf" and "nan" too.
[[nodiscard]] std::optional<double> readTypedReal(const wxString& text);

/// A whole number as it may be typed: blanks around it, in base 10 with a sign, or base 16 without one. Beyond the
/// range of a long it saturates, which no row's limits take. Nothing for any other text.
[[nodiscard]] std::optional<long> readTypedInteger(const wxString& text, int base);

/// The spin editor of real and integer rows.
[[nodiscard]] const wxPGEditor* numberSpinEditor();

class eRealProperty : public eRendered<wxFloatProperty> {
public:
    using eRendered::eRendered;

    bool StringToValue(wxVariant& variant, const wxString& text, int flags) const override;
    bool ValidateValue(wxVariant& value, wxPGValidationInfo& validation) const override;
    [[nodiscard]] wxVariant AddSpinStepValue(long stepScale) const override;
    /// One that lets every key into the field.
    [[nodiscard]] wxValidator* DoGetValidator() const override;

private:
    mutable std::unique_ptr<wxValidator> m_validator;  ///< the editor's, which takes a copy
};

/// A whole number: `wxIntProperty` in base 10, `wxUIntProperty` in the base of its "Base" attribute.
template <typename Toolkit>
class eIntegerProperty : public eRendered<Toolkit> {
public:
    using eRendered<Toolkit>::eRendered;

    bool StringToValue(wxVariant& variant, const wxString& text, int flags) const override;
    bool ValidateValue(wxVariant& value, wxPGValidationInfo& validation) const override;
    [[nodiscard]] wxVariant AddSpinStepValue(long stepScale) const override;
    /// One that lets every key into the field.
    [[nodiscard]] wxValidator* DoGetValidator() const override;

private:
    [[nodiscard]] int base() const;

    mutable std::unique_ptr<wxValidator> m_validator;
};

extern template class eIntegerProperty<wxIntProperty>;
extern template class eIntegerProperty<wxUIntProperty>;
