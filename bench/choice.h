#pragma once
// How the benchmarks show an engine's path choice, e.g. "portable, chosen
// (first-use timing: portable 712 MB/s, avx512 389 MB/s)".

#include <cstdio>
#include <string>

#include "digest/paths.h"

// TEngineDispatch is TMD5Dispatch or TSHA1Dispatch.
template <class TEngineDispatch>
std::string ChoiceText() {
    using D = TEngineDispatch;
    const auto& Choice = D::MeasuredChoice();
    std::string Text = D::PathName(Choice.Chosen);
    std::size_t Runnable = 0;
    for (std::size_t I = 0; I < D::PathCount; ++I) Runnable += D::CpuRuns(I) ? 1 : 0;
    if (Runnable < 2) return Text + ", the only path this CPU runs";
    Text += ", chosen (first-use timing:";
    const char* Separator = " ";
    for (std::size_t I = 0; I < D::PathCount; ++I) {
        if (!D::CpuRuns(I)) continue;
        char Speed[48] = " under the clock's resolution";
        if (Choice.BytesPerSecond[I] != 0)
            std::snprintf(Speed, sizeof Speed, " %.0f MB/s", Choice.BytesPerSecond[I] / 1e6);
        Text += Separator + std::string(D::PathName(I)) + Speed;
        Separator = ", ";
    }
    return Text + ")";
}
