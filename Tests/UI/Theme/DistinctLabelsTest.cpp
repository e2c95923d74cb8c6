#include "UI/Theme/DistinctLabels.h"

#include "Engine/Base/Text.h"

#include <gmock/gmock.h>
#include <wx/dcmemory.h>

namespace {

/// Each label as it would be shown `letters` letters of the DC's font wide, or none where they cannot all differ.
std::optional<std::vector<wxString>> shownIn(const std::vector<wxString>& labels, double letters)
{
    wxBitmap bitmap(8, 8);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxFontInfo(10));
    return distinctLabels(dc, labels, static_cast<int>(letters * dc.GetTextExtent("0").x));
}

bool allDiffer(const std::vector<wxString>& texts)
{
    std::vector<wxString> sorted = texts;
    std::ranges::sort(sorted);
    return std::ranges::adjacent_find(sorted) == sorted.end();
}

}  // namespace

TEST(DistinctLabels, CutsWhereTheLabelsStillDiffer)
{
    const std::vector<wxString> headings{"Straight 1", "Turn 1", "Straight 2", "Turn 2", "Straight 12", "Total lap"};
    const std::vector<wxString> drag{"60 ft", "330 ft", "1/8 mile", "1000 ft", "1/4 mile", "Total lap"};
    const std::vector<wxString> bits{"var.warnings", "var.warnings cltSensor", "var.warnings mapSensor"};
    struct eCase {
        const std::vector<wxString>& labels;
        double letters;
        bool differ;
    };
    for (const auto& [labels, letters, differ] :
         {eCase{headings, 40, true}, eCase{headings, 5.5, true}, eCase{drag, 5.5, true}, eCase{bits, 15, true},
          eCase{bits, 7, false}, eCase{headings, 0, false}}) {
        const std::optional<std::vector<wxString>> shown = shownIn(labels, letters);
        const std::string where = toUtf8(labels.front()) + " in " + std::to_string(letters);
        ASSERT_EQ(shown.has_value(), differ)
            << where << (shown ? ": " + toUtf8(wxJoin(wxArrayString(shown->size(), shown->data()), '|')) : "");
        if (!shown)
            continue;
        EXPECT_TRUE(allDiffer(*shown)) << where;
        for (std::size_t index = 0; index < labels.size(); ++index) {
            const bool whole = (*shown)[index] == labels[index];
            EXPECT_TRUE(whole || (*shown)[index].Contains("...")) << where << ": " << toUtf8((*shown)[index]);
        }
    }
    // Room for every label leaves them whole.
    EXPECT_EQ(shownIn(headings, 40), headings);
}
