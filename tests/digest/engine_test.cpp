// The suite every engine passes: MD5 and SHA-1, each on every transform path.
// Each golden digest is reached several ways: one call, the one-shot and
// string routines, pieces of every shape, unaligned buffers.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/digest/engine_traits.h"

namespace enginetest {
namespace {

// The base fixture's SetUp selects the type's path before a test body runs, so the bodies call
// E::Update or E::Hash without naming a path. A path the CPU can't run skips the test, and the
// fixture's guard puts the earlier MD5 and SHA-1 paths back afterwards.
template <class Engine>
class EngineTest : public TEngineFixture<Engine> {};

using Engines = TEveryPath<TMD5Vectors, TSHA1Vectors>;
TYPED_TEST_SUITE(EngineTest, Engines, TEngineNames);

// Context bytes before Init: whatever a caller's stack held.
constexpr std::uint8_t Garbage = 0xa5;

// Init works on a context full of garbage, so a field it wrongly left alone would show in the
// digest. The fill is one fixed value because MD5's Init doesn't touch the block buffer: two
// contexts can be compared with memcmp only if those bytes started out the same.
template <class Engine>
typename Engine::TContext Fresh() {
    typename Engine::TContext C;
    std::memset(&C, Garbage, sizeof C);
    Engine::Init(C);
    return C;
}

// Feeds Message in pieces of the given sizes (zeros included), then the rest.
template <class Engine>
void Feed(typename Engine::TContext& C, const std::vector<std::uint8_t>& Message,
          const std::vector<int>& Pieces) {
    // The pieces must not add up to more than the message, or the subtraction in the last call
    // would wrap and the pointer would run past the end.
    std::size_t Offset = 0;
    for (int Size : Pieces) {
        Engine::Update(C, Message.data() + Offset, Size);
        Offset += static_cast<std::size_t>(Size);
    }
    // This call is made even when the pieces used up the message; it then passes size 0 and a
    // pointer just past the last byte.
    Engine::Update(C, Message.data() + Offset, static_cast<std::int32_t>(Message.size() - Offset));
}

template <class Engine>
std::string Finish(typename Engine::TContext& C) {
    typename Engine::TDigest D;
    Engine::Finalize(C, D);
    return Hex(D);
}

TYPED_TEST(EngineTest, StandardVectorsEveryWay) {
    using E = TypeParam;
    for (const auto& V : E::Standard) {
        SCOPED_TRACE(std::string(V.Message).substr(0, 20) + " x" + std::to_string(V.Repeat));
        std::string Message;
        for (int I = 0; I < V.Repeat; ++I) Message += V.Message;
        const auto Size = static_cast<std::int32_t>(Message.size());

        typename E::TDigest D;
        E::Hash(D, Message.data(), Size);
        EXPECT_EQ(Hex(D), V.Digest) << "one-shot";
        E::StringHashA(D, Message);
        EXPECT_EQ(Hex(D), V.Digest) << "string";

        auto C = Fresh<E>();
        // The repetitions needn't line up with blocks: with "1234567890" eight times, the seventh
        // call takes the total from 60 to 70 bytes, across the edge at 64.
        for (int I = 0; I < V.Repeat; ++I)
            E::Update(C, V.Message, static_cast<std::int32_t>(std::strlen(V.Message)));
        EXPECT_EQ(Finish<E>(C), V.Digest) << "one Update per repetition";

        // The bound leaves out SHA-1's million-byte message. Its repeated unit is the single byte
        // "a", so the loop above has already fed it byte by byte.
        if (Size <= 4096) {
            C = Fresh<E>();
            for (char Ch : Message) E::Update(C, &Ch, 1);
            EXPECT_EQ(Finish<E>(C), V.Digest) << "byte by byte";
        }
    }
}

TYPED_TEST(EngineTest, EmptyMessageReadsNoBuffer) {
    using E = TypeParam;
    // Relies on the length 0 entry standing first in Lengths.
    const char* Empty = E::Lengths.front().Digest;
    typename E::TDigest D;
    // With a null pointer, any read of the data would crash instead of going unnoticed.
    E::Hash(D, nullptr, 0);
    EXPECT_EQ(Hex(D), Empty);
    E::StringHashA(D, std::string());
    EXPECT_EQ(Hex(D), Empty);
    auto C = Fresh<E>();
    E::Update(C, nullptr, 0);
    EXPECT_EQ(Finish<E>(C), Empty);
    C = Fresh<E>();
    EXPECT_EQ(Finish<E>(C), Empty) << "Init then Finalize";
}

TYPED_TEST(EngineTest, StringHashCountsEveryByteIncludingZero) {
    using E = TypeParam;
    // The explicit length 3 is needed: built from the literal alone, the string would end at its
    // zero byte and hold just "a".
    const std::string WithZero("a\0b", 3);
    typename E::TDigest FromString, FromBuffer, Truncated;
    E::StringHashA(FromString, WithZero);
    E::Hash(FromBuffer, WithZero.data(), 3);
    E::Hash(Truncated, "a", 1);
    EXPECT_EQ(Hex(FromString), Hex(FromBuffer));
    EXPECT_NE(Hex(FromString), Hex(Truncated)) << "the string stopped at its zero byte";
}

TYPED_TEST(EngineTest, PaddingBoundariesAtEveryAlignment) {
    using E = TypeParam;
    // Padding takes one byte and the bit count eight, so 55 bytes still fit one block (55 + 1 + 8
    // = 64) while 56 need a second. 119 and 120 are the same edge one block later.
    for (const auto& V : E::Lengths) {
        const auto Message = Pattern(V.Length);
        // Sixteen offsets in a row meet each alignment modulo 16, wherever the vector's storage
        // begins.
        for (std::size_t Align = 0; Align < 16; ++Align) {
            SCOPED_TRACE("length " + std::to_string(V.Length) + ", offset " +
                         std::to_string(Align));
            // The spare byte keeps the vector from being empty when offset and length are both 0.
            std::vector<std::uint8_t> Buffer(Align + V.Length + 1);
            std::copy(Message.begin(), Message.end(),
                      Buffer.begin() + static_cast<std::ptrdiff_t>(Align));
            const auto Size = static_cast<std::int32_t>(V.Length);

            typename E::TDigest D;
            E::Hash(D, Buffer.data() + Align, Size);
            EXPECT_EQ(Hex(D), V.Digest);

            // A one-byte lead-in shifts every later block off its alignment.
            auto C = Fresh<E>();
            // Length 0 has no byte to lead in with: the first call would hash the spare byte, and
            // the second would get size -1.
            if (Size > 0) {
                E::Update(C, Buffer.data() + Align, 1);
                E::Update(C, Buffer.data() + Align + 1, Size - 1);
            }
            EXPECT_EQ(Finish<E>(C), V.Digest);
        }
    }
}

// Plans of piece sizes; whatever a plan leaves over goes in one last call.
std::vector<std::vector<int>> SplitPlans(std::size_t Size) {
    // Size must be at least 1025, the sum of the {1024, 0, 1} plan, because Feed can't take a plan
    // longer than its message.
    std::vector<std::vector<int>> Plans = {
        {},                                    // one call
        {0, 0, 1, 0, 62, 0, 1, 0, 0, 64, 0},   // zero-length calls around block edges
        {64, 128, 0, 64, 192},                 // every call ends on a block edge
        {63, 1, 63, 2, 55, 9, 56, 8, 120, 8},  // calls ending one short of, and just past, edges
        {1024, 0, 1},                          // the components' read size
        {5, 200, 300},                         // several blocks at once from an unaligned start
        std::vector<int>(Size, 1),             // byte by byte
    };
    // The fixed seed gives the same plans on each run and for each engine, so a plan number in a
    // failure trace can be looked up again.
    std::mt19937 Random(20240611);
    for (int Round = 0; Round < 20; ++Round) {
        std::vector<int> Plan;
        std::size_t Total = 0;
        for (;;) {
            // A quarter of the draws are empty pieces, a quarter are 0 to 69 bytes, around one
            // block, and half are 0 to 299, which can span several.
            const int Kind = static_cast<int>(Random() % 4);
            const int Piece = Kind == 0   ? 0
                              : Kind == 1 ? static_cast<int>(Random() % 70)
                                          : static_cast<int>(Random() % 300);
            // The piece that would overrun is dropped and ends the plan, which keeps the sum
            // within Feed's limit. At 900 of 1025 bytes, a draw of 200 stops here and Feed sends
            // the last 125 itself.
            if (Total + static_cast<std::size_t>(Piece) > Size) break;
            Plan.push_back(Piece);
            Total += static_cast<std::size_t>(Piece);
        }
        Plans.push_back(Plan);
    }
    return Plans;
}

TYPED_TEST(EngineTest, AnySplitGivesTheSameContextAndDigest) {
    using E = TypeParam;
    const auto& Golden = E::Lengths.back();  // 1025 bytes
    const auto Message = Pattern(Golden.Length);

    // Feeding one byte at a time is the plain definition of Update; every
    // other way must leave the very same context bytes.
    auto Reference = Fresh<E>();
    for (std::uint8_t B : Message) E::Update(Reference, &B, 1);

    int PlanIndex = 0;
    for (const auto& Plan : SplitPlans(Message.size())) {
        SCOPED_TRACE("plan " + std::to_string(PlanIndex++));
        auto C = Fresh<E>();
        Feed<E>(C, Message, Plan);
        // The whole context is compared, including buffer bytes behind the waiting ones. After
        // 1025 bytes one byte waits, yet the other 63 must also match what byte-by-byte feeding
        // leaves. This has to come before Finish, which hands the context to Finalize.
        EXPECT_EQ(std::memcmp(&C, &Reference, sizeof C), 0)
            << "context differs from byte-by-byte feeding";
        EXPECT_EQ(Finish<E>(C), Golden.Digest);
    }
}

TYPED_TEST(EngineTest, EveryLengthUpTo1100AtSeveralAlignments) {
    using E = TypeParam;
    constexpr std::size_t MaxLength = 1100;
    const auto Message = Pattern(MaxLength);
    for (std::size_t Align : {0, 1, 2, 3, 4, 7, 8, 13}) {
        SCOPED_TRACE("offset " + std::to_string(Align));
        std::vector<std::uint8_t> Buffer(Align + MaxLength);
        std::copy(Message.begin(), Message.end(),
                  Buffer.begin() + static_cast<std::ptrdiff_t>(Align));

        // Chain hashes the 1101 digests in order of length, so one golden value covers them. A
        // mismatch tells that some length failed at this offset, but not which.
        auto Chain = Fresh<E>();
        for (std::size_t Length = 0; Length <= MaxLength; ++Length) {
            typename E::TDigest D;
            E::Hash(D, Buffer.data() + Align, static_cast<std::int32_t>(Length));
            E::Update(Chain, D.data(), static_cast<std::int32_t>(D.size()));
        }
        EXPECT_EQ(Finish<E>(Chain), E::EveryLength);
    }
}

TYPED_TEST(EngineTest, CountAndWaitingBytesAfterTenBytes) {
    using E = TypeParam;
    const auto Message = Pattern(10);
    auto C = Fresh<E>();
    E::Update(C, Message.data(), 10);
    // The count is in bits: 10 bytes are 80. No block is full yet, so the whole message must still
    // be waiting.
    EXPECT_EQ(E::CountLow(C), 80u);
    EXPECT_EQ(E::CountHigh(C), 0u);
    const auto Waiting = E::Waiting(C);
    EXPECT_EQ(std::vector<std::uint8_t>(Waiting.begin(), Waiting.end()), Message);
}

TYPED_TEST(EngineTest, EmptyOrNegativeUpdateLeavesContextUnchanged) {
    using E = TypeParam;
    const auto Message = Pattern(200);
    // These leave the buffer empty at the start, partly filled, empty again after one whole block,
    // and holding 2 bytes after two blocks.
    for (std::int32_t Fed : {0, 10, 64, 130}) {
        auto C = Fresh<E>();
        E::Update(C, Message.data(), Fed);
        // INT_MIN has no positive counterpart in 32 bits, so code that negates the size or treats
        // it as unsigned would go wrong here.
        for (std::int32_t Size : {0, -1, -64, INT_MIN}) {
            SCOPED_TRACE("after " + std::to_string(Fed) + " bytes, size " + std::to_string(Size));
            const auto Before = C;
            E::Update(C, Size == 0 ? nullptr : Message.data() + Fed, Size);
            EXPECT_EQ(std::memcmp(&C, &Before, sizeof C), 0);
        }
    }
}

// 2^29 bytes are 2^32 bits: the low word of the count wraps to zero and the
// high word becomes 1.
constexpr std::size_t Carry29Pieces = std::size_t{1} << 19;
// 2^19 pieces of 2^10 bytes make 2^29. A piece is exactly 16 blocks, so each Update starts and
// ends on a block edge.
constexpr std::int32_t PieceSize = 1024;

TYPED_TEST(EngineTest, CountCarriesAt2To29BytesInPieces) {
    using E = TypeParam;
    const auto Piece = Pattern(PieceSize);
    auto C = Fresh<E>();
    // Each piece adds 8192 bits. Before the last one the low word is 2^32 - 8192, so the carry
    // comes from the final addition.
    for (std::size_t I = 0; I < Carry29Pieces; ++I) E::Update(C, Piece.data(), PieceSize);
    EXPECT_EQ(E::CountLow(C), 0u);
    EXPECT_EQ(E::CountHigh(C), 1u);
    EXPECT_EQ(Finish<E>(C), E::Carry29);
}

TYPED_TEST(EngineTest, CountCarriesAt2To29BytesInOneCall) {
    using E = TypeParam;
    const auto Piece = Pattern(PieceSize);
    std::vector<std::uint8_t> Message(Carry29Pieces * PieceSize);
    // The pattern restarts with each piece, as the golden value requires. One unbroken Pattern of
    // 2^29 bytes would differ, since 1024 is no multiple of 251.
    for (std::size_t I = 0; I < Carry29Pieces; ++I)
        std::memcpy(Message.data() + I * PieceSize, Piece.data(), PieceSize);
    const auto Size = static_cast<std::int32_t>(Message.size());

    auto C = Fresh<E>();
    // Here the size alone is 2^32 bits: its low 32 bits are 0, so the high word's 1 must come from
    // the top bits of the size, not from an overflowing addition.
    E::Update(C, Message.data(), Size);
    EXPECT_EQ(E::CountLow(C), 0u);
    EXPECT_EQ(E::CountHigh(C), 1u);
    EXPECT_EQ(Finish<E>(C), E::Carry29);

    typename E::TDigest D;
    E::Hash(D, Message.data(), Size);
    EXPECT_EQ(Hex(D), E::Carry29);
}

}  // namespace
}  // namespace enginetest
