#pragma once
// TReadAhead: a thread that reads a source front to back, block by block,
// into a ring of buffers, while its consumer works on the block before: the
// copy from the system (and on a cold file the disk's wait) runs beside the
// consumer's work instead of before it. The ring holds the block that the
// consumer has and the ones read ahead of it.
//
// A stop, the consumer's own (a job's, ThreadStop.h) or the destructor's, is
// obeyed at once: the reader starts no read after it, and a consumer waiting
// for a block gets EAbort instead. Only a read already running is finished.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "core/SystemBuffer.h"

class TReadAhead {
public:
    // One read of at most ACount bytes into ABuffer: the count, 0 at the end,
    // -1 when the read failed. Runs on the reader thread; must not throw.
    using TFill = std::function<std::ptrdiff_t(std::uint8_t* ABuffer, std::size_t ACount)>;

    // A block as read: Count bytes at Bytes; none at the end, and none with
    // Failed set when the read failed.
    struct TBlock {
        const std::uint8_t* Bytes = nullptr;
        std::size_t Count = 0;
        bool Failed = false;
    };

    // Starts the reader at once, with ABlockCount buffers of ABlockSize
    // bytes (at least 2). Raises std::system_error when no thread can be had.
    TReadAhead(TFill AFill, std::size_t ABlockSize, std::size_t ABlockCount,
               std::stop_token AConsumerStop);
    // Stops the reader and waits for the read it may be in.
    ~TReadAhead();
    TReadAhead(const TReadAhead&) = delete;
    TReadAhead& operator=(const TReadAhead&) = delete;

    // Waits for the next block and hands it out; the one handed out before
    // goes back to the reader. After a block of no bytes the reader has
    // ended. Raises EAbort once the consumer's stop has been requested.
    TBlock Next();

private:
    struct TBuffer {
        TSystemBuffer Bytes;
        std::size_t Count = 0;
        bool Failed = false;
    };
    void ReaderLoop(std::stop_token AStop) noexcept;

    // The consumer's stop stops the reader too.
    struct TForwardStop {
        TReadAhead* Self;
        void operator()() noexcept { Self->FReader.request_stop(); }
    };

    TFill FFill;
    std::size_t FBlockSize;
    std::vector<TBuffer> FBuffers;
    std::size_t FCurrent;  // the consumer's block; only the consumer touches it

    std::mutex FLock;
    std::condition_variable_any FChanged;
    std::size_t FReady = 0;  // blocks read and not yet handed out
    // After what it uses, so that it is stopped and joined before they go.
    std::jthread FReader;
    std::stop_callback<TForwardStop> FForwardStop;
};
