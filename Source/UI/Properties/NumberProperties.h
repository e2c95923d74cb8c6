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

/// A whole number as it may be typed: blanks around it, in base 10 with a sign, or base 16 without one and with or
/// without "0x" before its digits. Beyond the range of a long it saturates, which no row's limits take. Nothing for
/// any other text.
[[nodiscard]] std::optional<long> readTypedInteger(const wxString& text, int base);

/// The shortest text that reads back as the value, with the user's separator; as a float where `single` is set.
[[nodiscard]] wxString exactRealText(double value, bool single);

/// `start` + `steps` × `step`, to the decimals of the start and of the step: three steps of 0.1 from 0 make 0.3,
/// not the 0.30000000000000004 that adding them gives.
[[nodiscard]] double addSteps(double start, double step, long steps, bool single);

/// The spin editor of real and integer rows.
[[nodiscard]] const wxPGEditor* numberSpinEditor();

/// A real row shows its value to its precision, and keeps every decimal of it: the field it is edited in shows them
/// all, so that a step or a Tab through the row changes the value by the step or not at all.
class eRealProperty : public eRendered<wxFloatProperty> {
public:
    using eRendered::eRendered;

    /// For a row whose variable is a float.
    void setSingle(bool single) { m_single = single; }

    [[nodiscard]] wxString ValueToString(wxVariant& value, int flags) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int flags) const override;
    bool ValidateValue(wxVariant& value, wxPGValidationInfo& validation) const override;
    [[nodiscard]] wxVariant AddSpinStepValue(long stepScale) const override;
    /// One that lets every key into the field.
    [[nodiscard]] wxValidator* DoGetValidator() const override;

    /// The field's text for the value of the last step.
    [[nodiscard]] wxString steppedText() const;

private:
    mutable std::unique_ptr<wxValidator> m_validator;  ///< the editor's, which takes a copy
    mutable wxVariant m_stepped;
    bool m_single = false;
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
