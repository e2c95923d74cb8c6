#include "UI/Video/VideoPaneLayout.h"

#include "Engine/Base/Saturate.h"

#include <algorithm>
#include <array>

namespace {

/// A graph that the user made very low does not ask for a screen of its own.
constexpr double kLeastShare = 0.05;

/// Of the height that the picture and the graph share, the graph takes at most this part where it need not scroll
/// further.
constexpr double kGraphShare = 0.6;

/// The pictures' column beside the graph is as wide as a picture of this shape, but takes no more than this part of
/// the pane's width where a picture of the least height is narrower.
constexpr double kPictureShape = 16.0 / 9.0;
constexpr double kPictureWidthShare = 0.4;

struct eArrangement {
    bool beside;
    bool compared;
    bool leastTimeline;
};

/// In the order in which the pane gives way.
constexpr std::array kArrangements{
    eArrangement{.beside = false, .compared = true, .leastTimeline = false},
    eArrangement{.beside = true, .compared = true, .leastTimeline = false},
    eArrangement{.beside = false, .compared = false, .leastTimeline = false},
    eArrangement{.beside = true, .compared = false, .leastTimeline = false},
    eArrangement{.beside = true, .compared = false, .leastTimeline = true},
    eArrangement{.beside = false, .compared = false, .leastTimeline = true},
};

/// The graph that scrolls still shows its tallest graph whole, with the tabs and the ruler.
int leastShownGraph(const eSyncGraphNeeds& needs, int whole)
{
    double tallest = 0;
    for (const eSyncGraphPart& part : needs.graphs)
        tallest = std::max(tallest, std::max(part.share, kLeastShare));
    if (needs.graphs.empty())
        return whole;
    return std::min(whole, needs.besides + roundToInt(tallest * (whole - needs.besides)));
}

/// The height of the video in a panel of this size, where it is shown whole in the video's shape.
int videoHeightIn(int width, int height)
{
    return std::min(height, truncateToInt(width / kPictureShape));
}

int pictureWidthFor(int pictureHeight, int border)
{
    return roundToInt(pictureHeight * kPictureShape) + 2 * border;
}

struct eTried {
    eVideoPaneLayout layout;
    bool fits;
};

eTried tryArrangement(const eVideoPaneSpace& space, const eArrangement& way, int whole, int leastShown)
{
    const int b = space.border;
    const int pictures = way.compared ? 2 : 1;
    eVideoPaneLayout layout{.timeline = way.leastTimeline ? space.leastTimeline : space.timeline,
                            .graphBeside = way.beside,
                            .graphWhole = whole};
    const int rest = std::max(space.height - layout.timeline - b - space.controls, 0);
    int picture = 0;
    if (way.beside) {
        picture = std::max((rest - 2 * b * pictures) / pictures, 0);
        layout.graphShown = std::min(whole, std::max(rest - 2 * b, 0));
        // The legends want the width more than a high picture, which would only be letterboxed.
        const int fair =
            std::max(pictureWidthFor(space.leastPicture, b), truncateToInt(space.width * kPictureWidthShare));
        layout.pictureWidth = std::min({pictureWidthFor(picture, b), fair, space.width - space.graph->leastWidth});
    } else {
        const int shared = std::max(rest - 2 * b * pictures - b, 0);
        const int capped = std::max(leastShown, truncateToInt(shared * kGraphShare));
        layout.graphShown = std::max(std::min({whole, capped, shared - pictures * space.leastPicture}), 0);
        picture = (shared - layout.graphShown) / pictures;
        layout.pictureWidth = space.width;
    }
    layout.picture = picture;
    layout.comparedPicture = way.compared ? picture : 0;
    const bool fits = picture >= space.leastPicture && layout.graphShown >= leastShown;
    return {layout, fits};
}

}  // namespace

int wholeGraphHeight(const eSyncGraphNeeds& needs)
{
    double plot = 0;
    for (const eSyncGraphPart& part : needs.graphs)
        plot = std::max(plot, part.room / std::max(part.share, kLeastShare));
    return std::max(needs.least, truncateToInt(plot) + needs.besides);
}

int leastVideoPaneHeight(const eVideoPaneSpace& space)
{
    if (!space.graph)
        return 0;
    const int b = space.border;
    const int leastShown = leastShownGraph(*space.graph, wholeGraphHeight(*space.graph));
    const int above = space.leastTimeline + b + space.controls;
    const int under = above + space.leastPicture + 2 * b + leastShown + b;
    if (space.width < pictureWidthFor(space.leastPicture, b) + space.graph->leastWidth)
        return under;
    return std::min(under, above + std::max(space.leastPicture, leastShown) + 2 * b);
}

eVideoPaneLayout layoutVideoPane(const eVideoPaneSpace& space)
{
    const int b = space.border;
    if (!space.graph) {
        const int pictures = space.comparing ? 2 : 1;
        const int rest = space.height - space.timeline - b - space.controls - 2 * b * pictures;
        const int picture = std::max(rest / pictures, 0);
        if (space.comparing && picture < space.readablePicture) {
            const int high = std::max(rest + 2 * b, 0);
            const int wide = std::max((space.width - 4 * b) / 2, 0);
            if (videoHeightIn(wide, high) > videoHeightIn(space.width - 2 * b, picture))
                return {.picture = high,
                        .comparedPicture = high,
                        .sideBySide = true,
                        .pictureWidth = space.width,
                        .timeline = space.timeline};
        }
        return {.picture = picture,
                .comparedPicture = space.comparing ? picture : 0,
                .pictureWidth = space.width,
                .timeline = space.timeline};
    }

    const int whole = wholeGraphHeight(*space.graph);
    const int leastShown = leastShownGraph(*space.graph, whole);
    const bool besideFits = space.width >= pictureWidthFor(space.leastPicture, b) + space.graph->leastWidth;
    std::optional<eVideoPaneLayout> beside;
    std::optional<eVideoPaneLayout> under;
    for (const eArrangement& way : kArrangements) {
        if ((way.compared && !space.comparing) || (way.beside && !besideFits))
            continue;
        const eTried tried = tryArrangement(space, way, whole, leastShown);
        if (tried.fits)
            return tried.layout;
        if (!way.compared && way.leastTimeline)
            (way.beside ? beside : under) = tried.layout;
    }

    // Too low for both: under the picture, the two share what is left in the proportion of their least heights;
    // lower still, the timeline goes too, and the offset's fields say where the video lies on the log's time line.
    eVideoPaneLayout layout = *under;
    int shared = layout.picture + layout.graphShown;
    if (shared < space.leastPicture) {
        shared = std::max(space.height - space.controls - 3 * b, 0);
        layout.timeline = 0;
    }
    layout.picture =
        truncateToInt(static_cast<double>(shared) * space.leastPicture / (space.leastPicture + leastShown));
    layout.graphShown = shared - layout.picture;
    // Beside the picture, where it fits, the graph gets the same height, unless that leaves the picture lower.
    return beside && beside->picture >= layout.picture ? *beside : layout;
}
