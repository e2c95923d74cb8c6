#include "Engine/Maths/MathError.h"

wxString formatMathErrors(const std::vector<eMathError>& errors, const wxString& separator)
{
    if (errors.empty())
        return "No errors found";

    wxString text = errors[0].text;
    if (errors.size() > 1)
        text << separator << errors[1].text;
    if (errors.size() > 2)
        text << " and " << errors.size() - 2 << (errors.size() > 3 ? " more errors" : " more error");
    return text;
}
