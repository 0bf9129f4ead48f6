/*
 * Keeps one stop token per thread, swapped in and put back by a scope, and turns a requested stop
 * into EAbort.
 */
#include "core/ThreadStop.h"

#include <utility>

#include "core/Exceptions.h"

namespace {

thread_local std::stop_token CurrentStop;

}  // namespace

std::stop_token ThisThreadStop() noexcept {
    return CurrentStop;
}

TThreadStopScope::TThreadStopScope(std::stop_token AStop) noexcept
    : FSaved(std::exchange(CurrentStop, std::move(AStop))) {}

TThreadStopScope::~TThreadStopScope() {
    // Puts back the outer scope's token, so scopes can nest.
    CurrentStop = std::move(FSaved);
}

void CheckStop(const std::stop_token& AStop) {
    if (AStop.stop_requested()) throw EAbort("Operation aborted");
}
