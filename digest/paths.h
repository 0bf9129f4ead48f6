#pragma once
// Every path of each engine, one row each, the portable one first: a new
// path is a new row here, with its transform and the CPU test that says it
// can run. Names, indices and the measured choice come from these rows.

#include "digest/cpu.h"
#include "digest/dispatch.h"
#include "digest/md5_transform.h"
#include "digest/sha1_transform.h"

inline constexpr TPathRow MD5Paths[] = {
    {"portable", &MD5TransformPortable, &AnyCpu},
    {"avx512", &MD5TransformAVX512, &CpuRunsAVX512},
};

inline constexpr TPathRow SHA1Paths[] = {
    {"portable", &SHA1CompressPortable, &AnyCpu},
    {"extensions", &SHA1CompressExtensions, &CpuRunsSHAExtensions},
#if defined(__aarch64__)
    {"armv8", &SHA1CompressARMv8, &CpuRunsARMv8SHA1},
#endif
};

using TMD5Dispatch = TDispatch<MD5Paths>;
using TSHA1Dispatch = TDispatch<SHA1Paths>;
