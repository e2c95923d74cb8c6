// Between the x axis of a lap comparison and the ticks of its base lap. Without a comparison a position is a tick.
#pragma once

enum class eXAxisMode;

/// In a comparison the cursor and the selection then stand for other ticks, so `eChange::Laps` is sent.
void setXAxisMode(eXAxisMode axis);

/// A position beyond the lap's end gives a tick beyond it.
[[nodiscard]] int baseLapTickAt(int position);

/// The position at which the base lap is that many ticks after its start.
[[nodiscard]] double positionAfterLapStart(int ticks);

/// From `first` up to but excluding `last`.
struct eTickSpan {
    int first = 0;
    int last = 0;

    bool operator==(const eTickSpan&) const = default;
};

/// The ticks between two positions in either order, kept within the store or within the base lap.
[[nodiscard]] eTickSpan ticksBetween(double a, double b);
