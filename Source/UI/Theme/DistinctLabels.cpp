#include "UI/Theme/DistinctLabels.h"

#include <algorithm>

#include <wx/control.h>
#include <wx/dc.h>

namespace {

constexpr const char* kEllipsis = "...";

wxString reversed(const wxString& text)
{
    wxString backwards;
    for (auto letter = text.rbegin(); letter != text.rend(); ++letter)
        backwards += *letter;
    return backwards;
}

/// The labels in order, each with its place among them, to find those that begin with a text.
class eSortedLabels {
public:
    explicit eSortedLabels(std::vector<wxString> labels)
    {
        for (std::size_t index = 0; index < labels.size(); ++index)
            m_entries.emplace_back(std::move(labels[index]), index);
        std::ranges::sort(m_entries);
    }

    /// Whether a label other than the one at `place` begins with `start` and passes `also`.
    template <typename Test>
    [[nodiscard]] bool anotherBeginsWith(const wxString& start, std::size_t place, Test also) const
    {
        auto entry = std::ranges::lower_bound(m_entries, std::pair(start, std::size_t{0}));
        for (; entry != m_entries.end() && entry->first.StartsWith(start); ++entry) {
            if (entry->second != place && also(entry->second))
                return true;
        }
        return false;
    }

private:
    std::vector<std::pair<wxString, std::size_t>> m_entries;
};

/// The start and the end of the label that the shortened text shows on either side of its "...".
std::optional<std::pair<wxString, wxString>> keptParts(const wxString& label, const wxString& cut, wxEllipsizeMode mode)
{
    const std::size_t ellipsis = wxStrlen(kEllipsis);
    if (cut.length() < ellipsis)
        return std::nullopt;
    const std::size_t kept = cut.length() - ellipsis;
    // A label may have dots of its own beside the ones that stand for what is left out.
    std::size_t before = mode == wxELLIPSIZE_START ? 0 : kept;
    if (mode == wxELLIPSIZE_MIDDLE) {
        const auto [end, unused] = std::ranges::mismatch(cut, label);
        before = std::min(static_cast<std::size_t>(std::distance(cut.begin(), end)), kept);
    }
    for (;; --before) {
        const wxString start = cut.Left(before);
        const wxString end = cut.Right(kept - before);
        if (cut == start + kEllipsis + end && label.StartsWith(start) && label.EndsWith(end))
            return std::pair(start, end);
        if (before == 0 || mode != wxELLIPSIZE_MIDDLE)
            return std::nullopt;
    }
}

}  // namespace

// A shortened label is apart from the others where no other label has both the start and the end that it shows.
std::optional<std::vector<wxString>> distinctLabels(wxDC& dc, std::span<const wxString> labels, int width)
{
    std::vector<wxString> backwards;
    for (const wxString& label : labels)
        backwards.push_back(reversed(label));
    const eSortedLabels byStart({labels.begin(), labels.end()});
    const eSortedLabels byEnd(backwards);
    for (const wxEllipsizeMode mode : {wxELLIPSIZE_END, wxELLIPSIZE_MIDDLE, wxELLIPSIZE_START}) {
        std::vector<wxString> shortened;
        bool apart = true;
        for (std::size_t index = 0; index < labels.size() && apart; ++index) {
            const wxString& label = labels[index];
            if (dc.GetTextExtent(label).x <= width) {
                shortened.push_back(label);
                continue;
            }
            const wxString cut = wxControl::Ellipsize(label, dc, mode, width, wxELLIPSIZE_FLAGS_NONE);
            const std::optional<std::pair<wxString, wxString>> kept = keptParts(label, cut, mode);
            if (!kept)
                return std::nullopt;  // too narrow even for the ellipsis
            const wxString& start = kept->first;
            const wxString& end = kept->second;
            apart = start.empty() ? !byEnd.anotherBeginsWith(reversed(end), index, [](std::size_t) { return true; })
                                  : !byStart.anotherBeginsWith(
                                        start, index, [&](std::size_t other) { return labels[other].EndsWith(end); });
            shortened.push_back(cut);
        }
        if (apart)
            return shortened;
    }
    return std::nullopt;
}
