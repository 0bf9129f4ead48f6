#include "core/ProgramEnd.h"

#include <unistd.h>

#include <cstdio>

void EndProgramNow() noexcept {
    std::fflush(nullptr);
    ::_exit(0);
}
