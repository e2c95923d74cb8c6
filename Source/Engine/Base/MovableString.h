// The toolkit's text with a move that takes its characters over, where the toolkit's own text copies them whole.
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include <wx/string.h>

class eMovableString;

/// What the toolkit's text takes in an assignment, but for the text of a record itself.
template <typename Value>
concept eAssignedToText =
    !std::same_as<std::remove_cvref_t<Value>, eMovableString> && requires(wxString & text, Value&& value)
{
    text = std::forward<Value>(value);
};

/// For the texts of a record that a vector holds, which may be long (a bookmark's title from a file): each time the
/// vector grows, or an element before them is erased, they are moved rather than copied, which for a long text would
/// take four bytes a character more at the peak and time in its length. Otherwise it is the toolkit's text.
class eMovableString : public wxString {
public:
    using wxString::wxString;

    eMovableString() = default;
    eMovableString(const wxString& text) : wxString(text) {}  // NOLINT(google-explicit-constructor): it is a text
    eMovableString(const eMovableString&) = default;
    eMovableString(eMovableString&& other) noexcept { swap(other); }
    ~eMovableString() = default;

    eMovableString& operator=(const eMovableString&) = default;
    eMovableString& operator=(eMovableString&& other) noexcept
    {
        swap(other);
        return *this;
    }

    /// What the toolkit's text takes.
    template <eAssignedToText Value>
    eMovableString& operator=(Value&& value)
    {
        wxString::operator=(std::forward<Value>(value));
        return *this;
    }
};
