// What follows the reading of any log: aliases, laps, maths, camera channels, distances and the circuit.
#pragma once

class eProgress;

/// The steps that belong to the layers above the readers. This base does nothing, which leaves a store with its
/// samples, its distances and the file's span, but without laps or math channels.
class eAfterLoadSteps {
public:
    virtual ~eAfterLoadSteps() = default;

    /// With math channels, reading fills only the first half of the progress bar; `recomputeMaths` fills the rest.
    [[nodiscard]] virtual bool hasMathChannels() const { return false; }

    virtual void resolveAliases() {}

    /// Appends the new log's laps, by the user's start line if it crosses one, to the store, which holds its span.
    virtual void detectLaps(int /*startTick*/, int /*endTick*/) {}

    /// `progress` runs to 100 and may be null.
    virtual void recomputeMaths(int /*startTick*/, int /*endTick*/, bool /*append*/, eProgress* /*progress*/) {}

    virtual void refreshCameraChannels() {}

    /// The laps and the distances are complete: the lap table numbers and times the new log's laps.
    virtual void fileSpanAdded(int /*startTick*/, bool /*append*/) {}

    /// Looks for a known circuit at the log's position.
    virtual void matchCircuit(int /*startTick*/) {}
};

[[nodiscard]] eAfterLoadSteps& theAfterLoadSteps();

/// Installs the steps, which must outlive their use; none restores the base. Returns those before.
eAfterLoadSteps* setAfterLoadSteps(eAfterLoadSteps* steps);

/// Each family of logs has its own order of the steps.
enum class eLogFamily { Packets, CompressedRecords, RawRecords };

/// Completes the load of the log that lies from `startTick` to the store's tick count and whose loaded-file record
/// exists: ends the log in the store, runs the steps above, builds the distance table, and broadcasts
/// eChange::ChannelReferences and eChange::Store.
void finishLogLoad(eLogFamily family, int startTick, bool append, eProgress* progress = nullptr);
