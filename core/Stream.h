#pragma once
// TStream: a source of bytes read front to back.

#include <cstdint>

class TStream {
public:
    virtual ~TStream() = default;
    // Copies at most Count bytes into Buffer and returns how many it delivered;
    // 0 at the end of the data.
    virtual std::int32_t Read(void* Buffer, std::int32_t Count) = 0;
};
