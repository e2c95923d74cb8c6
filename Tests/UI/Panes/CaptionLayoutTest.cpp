#include "UI/Panes/CaptionLayout.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

/// A caption of each kind at a text scale: sizes as the icons and the text have them there.
struct eCaptionCase {
    float scale;
    bool icon;
    bool star;
    int titleLetters;
};

eCaptionParts partsOf(const eCaptionCase& each, int width)
{
    const auto scaled = [&](int length) { return static_cast<int>(static_cast<float>(length) * each.scale); };
    const int letter = scaled(7);
    return {
        .caption = {width, scaled(16) + 2},
        .scale = each.scale,
        .icon = each.icon ? wxSize(scaled(16), scaled(16)) : wxSize(),
        .buttonIcon = {scaled(16), scaled(16)},
        .star = each.star,
        .titleWidth = each.titleLetters * letter,
        .shortestTitle = each.titleLetters == 0 ? 0 : 2 * letter,
    };
}

std::vector<std::pair<std::string, wxRect>> shownParts(const eCaptionLayout& layout)
{
    std::vector<std::pair<std::string, wxRect>> shown;
    for (const auto& [name, rect] : {std::pair{"icon", layout.icon}, std::pair{"title", layout.title},
                                     std::pair{"star", layout.star}, std::pair{"button", layout.button}}) {
        if (!rect.IsEmpty())
            shown.emplace_back(name, rect);
    }
    return shown;
}

/// At every width from 20 to 400 pixels and at 100, 150 and 200 % text: no part lies on another or outside the
/// caption; a wider caption shows all that a narrower one does, with as much room for the title unless the star came
/// in; the parts give way in their order of need; and where there is room for everything, everything is there, the
/// title whole.
TEST(CaptionLayout, NoPartLiesOnAnotherAtAnyWidthAndTheLeastNeededGoFirst)
{
    std::vector<eCaptionCase> cases;
    for (const float scale : {1.0F, 1.5F, 2.0F}) {
        for (const bool icon : {true, false}) {
            for (const bool star : {true, false}) {
                for (const int letters : {0, 1, 12, 40})
                    cases.push_back({scale, icon, star, letters});
            }
        }
    }
    for (const eCaptionCase& each : cases) {
        eCaptionLayout before;
        for (int width = 20; width <= 400; ++width) {
            const eCaptionParts parts = partsOf(each, width);
            const eCaptionLayout layout = layoutCaption(parts);
            const std::string where = "scale " + std::to_string(each.scale) + (each.icon ? " icon" : "") +
                                      (each.star ? " star" : "") + " title of " + std::to_string(each.titleLetters) +
                                      ", width " + std::to_string(width);
            const std::vector<std::pair<std::string, wxRect>> shown = shownParts(layout);
            for (std::size_t a = 0; a < shown.size(); ++a) {
                EXPECT_TRUE(wxRect(parts.caption).Contains(shown[a].second)) << where << ": " << shown[a].first;
                for (std::size_t b = a + 1; b < shown.size(); ++b)
                    EXPECT_FALSE(shown[a].second.Intersects(shown[b].second))
                        << where << ": " << shown[a].first << " on " << shown[b].first;
            }

            // The order of need: the button, the icon, the title, the star.
            EXPECT_TRUE(layout.star.IsEmpty() || !layout.title.IsEmpty() || each.titleLetters == 0) << where;
            EXPECT_TRUE(layout.title.IsEmpty() || !layout.icon.IsEmpty() || !each.icon) << where;
            EXPECT_TRUE(layout.star.IsEmpty() || !layout.icon.IsEmpty() || !each.icon) << where;
            EXPECT_TRUE(layout.icon.IsEmpty() || !layout.button.IsEmpty()) << where;
            EXPECT_EQ(layout.button.IsEmpty(), width < captionButtonWidth(each.scale, parts.buttonIcon.x)) << where;
            EXPECT_TRUE(layout.title.IsEmpty() || layout.title.width >= std::min(parts.shortestTitle, parts.titleWidth))
                << where;

            // Nothing comes back narrower, nor does the title lose room.
            for (const auto& [was, is] : {std::pair{before.icon, layout.icon}, std::pair{before.title, layout.title},
                                          std::pair{before.star, layout.star}, std::pair{before.button, layout.button}})
                EXPECT_TRUE(was.IsEmpty() || !is.IsEmpty()) << where;
            if (layout.star.IsEmpty() == before.star.IsEmpty())
                EXPECT_GE(layout.title.width, before.title.width) << where;
            before = layout;

            // Room for all: icon and margins, the whole title, a margin and the two buttons.
            const int margin = 4;
            const int button = captionButtonWidth(each.scale, parts.buttonIcon.x);
            const int all = (each.icon ? 2 * margin + parts.icon.x : margin) + parts.titleWidth + margin +
                            (each.star ? 2 : 1) * button;
            if (width >= all) {
                EXPECT_EQ(layout.icon.IsEmpty(), !each.icon) << where;
                EXPECT_EQ(layout.star.IsEmpty(), !each.star) << where;
                EXPECT_GE(layout.title.width, parts.titleWidth) << where;
            }
        }
    }
}

/// A caption of normal width at normal text keeps the places that it has always had.
TEST(CaptionLayout, AWideCaptionAtNormalTextLooksAsBefore)
{
    const eCaptionLayout layout = layoutCaption(partsOf({1.0F, true, true, 12}, 300));
    EXPECT_EQ(layout.icon, wxRect(4, 1, 16, 16));
    EXPECT_EQ(layout.title.x, 24);
    EXPECT_EQ(layout.star, wxRect(260, 0, 20, 18));
    EXPECT_EQ(layout.button, wxRect(280, 0, 20, 18));
}

}  // namespace
