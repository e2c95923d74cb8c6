// What the maths editors share in checking their input.
#pragma once

#include "Engine/Base/Notifier.h"
#include "Engine/Base/Text.h"

enum class eLetterCase { Matters, Ignored };

/// Whether a definition other than the one at `position` has the name. A copy may start out with a name that is
/// taken, so the managers' searches for the first of a name cannot tell.
template <typename Definition>
[[nodiscard]] bool isNameTaken(const std::vector<Definition>& definitions, int position, const wxString& name,
                               eLetterCase letterCase)
{
    for (int other = 0; other < std::ssize(definitions); ++other) {
        const wxString& otherName = definitions[other].name;
        if (other != position &&
            (letterCase == eLetterCase::Matters ? otherName == name : equalsIgnoringCase(otherName, name)))
            return true;
    }
    return false;
}

inline void showEditorMessage(const wxString& text)
{
    theNotifier().messageBox(text, "Message", wxOK | wxCENTRE);
}

/// True when there are no problems; otherwise one box names them all.
[[nodiscard]] inline bool acceptUnless(const eArray<wxString>& problems)
{
    if (!problems.empty())
        showEditorMessage(joinStrings(problems, "; "));
    return problems.empty();
}
