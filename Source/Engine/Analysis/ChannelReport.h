// The list of a channel report with its selection, and the extremes that it shows.
#pragma once

#include "Engine/Analysis/KeptSamples.h"
#include "Engine/Store/ChannelRef.h"

#include <optional>
#include <set>

/// Everything counts in channels, whether one has a row or, while laps are compared, two.
class eChannelReport {
public:
    static constexpr int kMaxChannels = 4096;

    bool showValues = true;
    bool showMin = false;
    bool showMax = false;

    [[nodiscard]] const std::vector<eChannelRef>& channels() const { return m_channels; }
    [[nodiscard]] int count() const { return static_cast<int>(m_channels.size()); }

    /// Leaves no selection and no cursor.
    void setChannels(std::vector<eChannelRef> channels);
    void resolveChannels();

    // These two only select a channel that is listed already.

    void addChannel(const eChannelRef& channel);

    /// Replaces the first selected channel.
    void changeChannel(const eChannelRef& channel);

    void deleteSelectedChannels();

    /// Swaps the cursor's channel with the one before (-1) or after (+1) it.
    void moveChannel(int delta);
    [[nodiscard]] bool canMoveChannel(int delta) const;

    [[nodiscard]] std::optional<int> cursor() const { return m_cursor; }
    [[nodiscard]] const std::set<int>& selection() const { return m_selection; }

    /// The first; an empty reference without a selection.
    [[nodiscard]] eChannelRef selectedChannel() const;

    /// With `extend`, selects all from the cursor to there.
    void click(int index, bool extend);

    /// One channel up (-1) or down (+1). With `extend` the selection grows, and shrinks on the way back.
    void moveCursor(int delta, bool extend);

private:
    [[nodiscard]] bool isIndex(int index) const { return index >= 0 && index < count(); }
    bool selectIfListed(const eChannelRef& channel);

    std::vector<eChannelRef> m_channels;
    std::set<int> m_selection;
    std::optional<int> m_cursor;
};

/// The raw samples with the lowest and the highest physical value; none where there is no sample.
struct eReportExtremes {
    std::optional<int> lowest;
    std::optional<int> highest;

    bool operator==(const eReportExtremes&) const = default;
};

/// Over the frames that are not excluded. Without frames, or with equal bounds: over all of the channel's samples.
[[nodiscard]] eReportExtremes reportExtremes(eChannelId id, const std::optional<eFrameRange>& frames);

/// What each of a channel's rows covers under the graph log's selection: one row, or one for each compared lap.
[[nodiscard]] std::vector<std::optional<eFrameRange>> reportRowFrames(const std::optional<eFrameRange>& selectionSteps);

/// The display name without the name of the group, for which the icon stands.
[[nodiscard]] wxString reportChannelName(const eChannelRef& channel);
