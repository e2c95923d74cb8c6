// The search of the channel chooser. Commas separate alternatives; blanks separate words that must all appear.
#pragma once

#include <vector>

#include <wx/string.h>

/// One alternative, in lower case.
struct eChannelFilterGroup {
    wxString text;
    std::vector<wxString> words;
};

using eChannelFilter = std::vector<eChannelFilterGroup>;

[[nodiscard]] eChannelFilter parseChannelFilter(const wxString& text);

// These take the name in lower case.

/// A filter without alternatives matches every name.
[[nodiscard]] bool channelFilterMatches(const eChannelFilter& filter, const wxString& name);

/// Whether the name is one of the alternatives, whole.
[[nodiscard]] bool channelFilterContains(const eChannelFilter& filter, const wxString& name);

/// Whether the name begins with the very first word.
[[nodiscard]] bool channelFilterStartsWith(const eChannelFilter& filter, const wxString& name);
