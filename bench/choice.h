/*
 * Turns an engine's measured path choice into one line of text, the chosen path first and then the
 * speed of each path this CPU runs.
 */
#pragma once
// How the benchmarks show an engine's path choice, e.g. "portable, chosen
// (first-use timing: portable 712 MB/s, avx512 389 MB/s)".

#include <cstdio>
#include <string>

#include "digest/dispatch.h"

template <CTransformPath TPath>
std::string ChoiceText() {
    const auto& Choice = MeasuredChoice<TPath>();
    std::string Text = PathName(Choice.Chosen);
    std::size_t Runnable = 0;
    for (const TPath Path : AllPaths<TPath>) Runnable += CpuRuns(Path) ? 1 : 0;
    if (Runnable < 2) return Text + ", the only path this CPU runs";
    Text += ", chosen (first-use timing:";
    const char* Separator = " ";
    // BytesPerSecond shares its index with AllPaths, so paths that can't run are skipped, not
    // renumbered.
    for (std::size_t I = 0; I < AllPaths<TPath>.size(); ++I) {
        if (!CpuRuns(AllPaths<TPath>[I])) continue;
        char Speed[48] = " under the clock's resolution";
        // A zero speed keeps the default wording; 712000000 gives " 712 MB/s".
        if (Choice.BytesPerSecond[I] != 0)
            std::snprintf(Speed, sizeof Speed, " %.0f MB/s", Choice.BytesPerSecond[I] / 1e6);
        Text += Separator + std::string(PathName(AllPaths<TPath>[I])) + Speed;
        Separator = ", ";
    }
    return Text + ")";
}
