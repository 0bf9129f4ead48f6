#include "core/ReadAhead.h"

#include "core/ThreadStop.h"

namespace {

// Allocated here, so that the reader thread never has to.
template <class TBuffer>
std::vector<TBuffer> NewBuffers(std::size_t ACount, std::size_t ASize) {
    std::vector<TBuffer> Buffers(ACount);
    for (TBuffer& Buffer : Buffers) Buffer.Bytes = TSystemBuffer(ASize);
    return Buffers;
}

}  // namespace

TReadAhead::TReadAhead(TFill AFill, std::size_t ABlockSize, std::size_t ABlockCount,
                       std::stop_token AConsumerStop)
    : FFill(std::move(AFill)),
      FBlockSize(ABlockSize),
      FBuffers(NewBuffers<TBuffer>(ABlockCount, ABlockSize)),
      // The reader starts at the first buffer, as if the consumer held the last.
      FCurrent(ABlockCount - 1),
      FReader([this](std::stop_token AStop) { ReaderLoop(std::move(AStop)); }),
      FForwardStop(std::move(AConsumerStop), TForwardStop{this}) {}

TReadAhead::~TReadAhead() =
    default;  // the stop callback goes, then the reader is stopped and joined

TReadAhead::TBlock TReadAhead::Next() {
    const std::stop_token Stop = FReader.get_stop_token();
    {
        std::unique_lock Lock(FLock);
        FChanged.wait(Lock, Stop, [this] { return FReady > 0; });
        CheckStop(Stop);
        --FReady;
    }
    // The block handed out before is free for the reader again.
    FChanged.notify_all();
    FCurrent = (FCurrent + 1) % FBuffers.size();
    const TBuffer& Buffer = FBuffers[FCurrent];
    return {Buffer.Bytes.Get(), Buffer.Count, Buffer.Failed};
}

void TReadAhead::ReaderLoop(std::stop_token AStop) noexcept {
    for (std::size_t Next = 0;; Next = (Next + 1) % FBuffers.size()) {
        {
            // One block stays with the consumer; the others may be filled.
            std::unique_lock Lock(FLock);
            FChanged.wait(Lock, AStop, [this] { return FReady < FBuffers.size() - 1; });
            // The wait gives whether there is room, even once a stop has come.
            if (AStop.stop_requested()) return;
        }
        // The buffer is this thread's alone until it is published below.
        TBuffer& Buffer = FBuffers[Next];
        const std::ptrdiff_t N = FFill(Buffer.Bytes.Get(), FBlockSize);
        Buffer.Failed = N < 0;
        Buffer.Count = N < 0 ? 0 : static_cast<std::size_t>(N);
        {
            std::lock_guard Lock(FLock);
            ++FReady;
        }
        FChanged.notify_all();
        if (Buffer.Count == 0) return;
    }
}
