// The channels "gopro.speed", "gopro.latitude" and "gopro.longitude", which show the videos' telemetry at 20 Hz.
#pragma once

#include <array>
#include <span>

struct eVideoFile;

/// Nothing here resolves aliases or sends a broadcast.
class eCameraChannels {
public:
    /// Describes the three in the registry where it has lost them, and fills them anew. They are zero wherever the
    /// files have no telemetry, up to the end of the logs.
    void refresh(std::span<const eVideoFile> files);

    void remove();

private:
    static constexpr int kNoSlot = -1;

    std::array<int, 3> m_slots{kNoSlot, kNoSlot, kNoSlot};
};
