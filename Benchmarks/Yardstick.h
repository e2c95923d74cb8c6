// Times differ from machine to machine, so a benchmark reports its work against a yardstick of the same run.
#pragma once

#include <chrono>

#include <benchmark/benchmark.h>

template <typename Work>
[[nodiscard]] double secondsFor(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Runs the two in turns. The reported time is the work's; the counter "ratio" is that time over the yardstick's.
template <typename Work, typename Yardstick>
void measureAgainst(benchmark::State& state, Work work, Yardstick yardstick)
{
    double workSeconds = 0;
    double yardstickSeconds = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        workSeconds += secondsFor(work);
        state.PauseTiming();
        yardstickSeconds += secondsFor(yardstick);
        state.ResumeTiming();
    }
    state.counters["ratio"] = workSeconds / yardstickSeconds;
}

/// The same, with `between` run untimed before each of the two: to leave in the processor's caches what the rest of a
/// program's work would, say.
template <typename Work, typename Yardstick, typename Between>
void measureAgainst(benchmark::State& state, Work work, Yardstick yardstick, Between between)
{
    double workSeconds = 0;
    double yardstickSeconds = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        state.PauseTiming();
        between();
        state.ResumeTiming();
        workSeconds += secondsFor(work);
        state.PauseTiming();
        between();
        yardstickSeconds += secondsFor(yardstick);
        state.ResumeTiming();
    }
    state.counters["ratio"] = workSeconds / yardstickSeconds;
}
