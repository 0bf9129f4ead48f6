// The hash components, one suite run over TLbMD5 and TLbSHA1: every way in
// (buffer, string, stream, file) gives the same digest as HashBuffer and, where
// one is published, the standard's; files are read in 1024-byte pieces; a
// failed operation leaves the previous digest and no descriptor open.

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/FileStream.h"
#include "digest/lbclass.h"
#include "digest/lbutils.h"
#include "tests/core/TestFiles.h"

namespace {

using testfiles::Bytes;
using testfiles::BytesOf;
using testfiles::TempDir;

// The inheritance chain is checked at compile time, so a changed base class stops the build before
// any test runs. The tests below rely on it: an owner accepts the components, and what it finds by
// name can be cast to TLbHash.
static_assert(std::is_abstract_v<TLbHash>);
static_assert(std::is_base_of_v<TLBBase, TLBBaseComponent>);
static_assert(std::is_base_of_v<TLBBaseComponent, TLbHash>);
static_assert(std::is_base_of_v<TLbHash, TLbMD5> && std::is_base_of_v<TLbHash, TLbSHA1>);
// Without a virtual destructor, deleting a concrete hash through a TLbHash pointer would be
// undefined behaviour.
static_assert(std::has_virtual_destructor_v<TLbHash>);

// Published digests: RFC 1321 appendix A.5 and FIPS 180-1 appendix A for "abc".
// "a\0b" and "perché" (UTF-8) were computed with coreutils' md5sum and sha1sum.
struct MD5Case {
    using TComp = TLbMD5;
    // Counts bytes, not hex characters: the zero digest below is written as 2 * 16 = 32 characters
    // here and 40 for SHA-1.
    static constexpr std::size_t DigestSize = 16;
    // Digests are compared as exact text, so the upper-case letters are part of what BufferToHex
    // has to produce.
    static constexpr const char* Empty = "D41D8CD98F00B204E9800998ECF8427E";
    static constexpr const char* Abc = "900150983CD24FB0D6963F7D28E17F72";
    static constexpr const char* ANulB = "70350F6027BCE3713F6B76473084309B";
    static constexpr const char* Perche = "9EC9C29BE21ECF2943988D3DC8AC5E69";
};
struct SHA1Case {
    using TComp = TLbSHA1;
    static constexpr std::size_t DigestSize = 20;
    static constexpr const char* Empty = "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709";
    static constexpr const char* Abc = "A9993E364706816ABA3E25717850C26C9CD0D89D";
    static constexpr const char* ANulB = "4A3DEC2D1F8245280855C42DB0EE4239F917FDB8";
    static constexpr const char* Perche = "B8B66660541D651BA615778640A0074B398E7F03";
};

// Reads the digest through the public GetDigest, as a caller would, and turns it into two hex
// characters per byte. A byte that GetDigest skipped would show up as 5A.
template <class TComp>
std::string DigestText(const TComp& Component) {
    typename TComp::TDigest Digest;
    Digest.fill(0x5A);  // GetDigest must overwrite every byte
    Component.GetDigest(Digest);
    return BufferToHex(Digest.data(), static_cast<std::uint32_t>(Digest.size()));
}

// The reference for inputs without a published digest. A fresh component is used for each call, so
// nothing from an earlier hash can leak in. An empty Data gives a zero count, and its pointer may
// then be null.
template <class TComp>
std::string HashBufferText(const Bytes& Data) {
    TComp Component(nullptr);
    Component.HashBuffer(Data.data(), static_cast<std::uint32_t>(Data.size()));
    return DigestText(Component);
}

// Bytes in memory, handed out from a position in pieces of at most MaxPiece.
class TMemoryStream : public TStream {
public:
    // AMaxPiece must not be negative: Read casts it to an unsigned size, which would turn it into
    // a huge limit. Zero would make the stream look finished from the start.
    explicit TMemoryStream(Bytes AData, std::int32_t AMaxPiece = INT32_MAX)
        : FData(std::move(AData)), FMaxPiece(AMaxPiece) {}
    std::int32_t Read(void* Buffer, std::int32_t Count) override {
        // The smallest of request, piece limit and remaining bytes wins: at position 2999 of 3000
        // with a limit of 1000, a request for 1024 gives 1. A negative Count is raised to 0 before
        // the cast, which would otherwise make it enormous.
        const std::size_t N = std::min({static_cast<std::size_t>(std::max(Count, 0)),
                                        static_cast<std::size_t>(FMaxPiece), FData.size() - FPos});
        // An empty vector may have a null data pointer, which memcpy should not be handed even for
        // zero bytes.
        if (N > 0) std::memcpy(Buffer, FData.data() + FPos, N);
        FPos += N;
        // The final read that returns 0 is counted as well. A derived Read that throws before
        // calling this one is not.
        ++FReads;
        return static_cast<std::int32_t>(N);
    }
    std::size_t Position() const { return FPos; }
    // APos may equal the size, which means the end, but must not exceed it: the unsigned
    // subtraction in Read would wrap around and allow a copy past the data.
    void SetPosition(std::size_t APos) { FPos = APos; }
    int Reads() const { return FReads; }

private:
    Bytes FData;
    std::int32_t FMaxPiece;
    std::size_t FPos = 0;
    int FReads = 0;
};

// Equality compares the buffer's address, not the bytes in it, so a list of calls shows where each
// read was directed as well as how much it returned.
struct TReadCall {
    const void* Buffer;
    std::int32_t Count;
    std::int32_t Result;
    bool operator==(const TReadCall&) const = default;
};

// Passes reads on to another stream and notes each one.
class TRecordingStream : public TStream {
public:
    // Only references are kept, so the inner stream and the list must outlive the recorder.
    TRecordingStream(TStream& AInner, std::vector<TReadCall>& ACalls)
        : FInner(AInner), FCalls(ACalls) {}
    std::int32_t Read(void* Buffer, std::int32_t Count) override {
        // The call is noted after it returns, because its result is part of the entry; a read that
        // throws leaves no entry.
        const std::int32_t Result = FInner.Read(Buffer, Count);
        FCalls.push_back({Buffer, Count, Result});
        return Result;
    }

private:
    TStream& FInner;
    std::vector<TReadCall>& FCalls;
};

// A component whose HashStream notes every read; HashFile reaches it only
// through the virtual call.
template <class TComp>
class TRecordingHash : public TComp {
public:
    using TComp::TComp;
    // HashFile's virtual call lands here with its file stream, which is wrapped before the real
    // algorithm sees it. The qualified call to TComp::HashStream is needed: an unqualified one
    // would come back here without end.
    void HashStream(TStream& AStream) override {
        TRecordingStream Recorder(AStream, Calls);
        TComp::HashStream(Recorder);
    }
    // FBuf belongs to a base that depends on the template parameter, so it is found only with
    // this-> in front.
    const void* BufAddress() const { return this->FBuf.data(); }
    // Nothing clears the list between hashes, so a test that expects an exact sequence needs a new
    // component for each file.
    std::vector<TReadCall> Calls;
};

// Opens the protected fields to the tests.
template <class TComp>
struct TProbe : TComp {
    using TComp::FBuf;
    using TComp::FDigest;
    using TComp::TComp;
};

template <class TCase>
class HashComponent : public ::testing::Test {};
using Algorithms = ::testing::Types<MD5Case, SHA1Case>;
// Each test below runs once per case struct, which it sees as TypeParam. A further algorithm needs
// a struct with the same member names and an entry in Algorithms.
TYPED_TEST_SUITE(HashComponent, Algorithms);

TYPED_TEST(HashComponent, NewComponentHoldsZeros) {
    using TComp = typename TypeParam::TComp;
    TComponent Owner(nullptr);
    auto* Component = new TProbe<TComp>(&Owner);
    EXPECT_EQ(Owner.ComponentCount(), 1);
    // Before any hashing the digest is all zeros, which differs from the digest of empty input.
    EXPECT_EQ(DigestText(*Component), std::string(2 * TypeParam::DigestSize, '0'));
    EXPECT_TRUE(std::all_of(Component->FBuf.begin(), Component->FBuf.end(),
                            [](std::uint8_t B) { return B == 0; }));
    EXPECT_TRUE(std::all_of(Component->FDigest.begin(), Component->FDigest.end(),
                            [](std::uint8_t B) { return B == 0; }));
    EXPECT_EQ(Component->FBuf.size(), 1024u);
    EXPECT_EQ(Component->FDigest.size(), TypeParam::DigestSize);
    // Owner frees it; AddressSanitizer reports a leak otherwise.
}

TYPED_TEST(HashComponent, EveryWayInGivesTheSameDigest) {
    using TComp = typename TypeParam::TComp;
    TempDir Dir;
    using Way = std::function<void(TComp&, const Bytes&)>;
    const std::string FilePath = Dir / "input";
    // Through a stream that hands out at most MaxPiece bytes a read.
    const auto ThroughStream = [](std::int32_t MaxPiece) -> Way {
        // MaxPiece is captured by value because the returned function outlives the call that made
        // it.
        return [MaxPiece](TComp& C, const Bytes& D) {
            TMemoryStream S(D, MaxPiece);
            C.HashStream(S);
        };
    };
    const std::vector<std::pair<std::string, Way>> Ways = {
        {"HashBuffer",
         [](TComp& C, const Bytes& D) {
             C.HashBuffer(D.data(), static_cast<std::uint32_t>(D.size()));
         }},
        {"HashString",
         [](TComp& C, const Bytes& D) { C.HashString(std::string(D.begin(), D.end())); }},
        {"HashStringA",
         [](TComp& C, const Bytes& D) { C.HashStringA(std::string(D.begin(), D.end())); }},
        {"HashStream whole", ThroughStream(INT32_MAX)},
        {"HashStream by 1", ThroughStream(1)},
        {"HashStream by 7", ThroughStream(7)},
        {"HashStream by 1000", ThroughStream(1000)},
        {"HashFile",
         [&](TComp& C, const Bytes& D) {
             testfiles::WriteFile(FilePath, D);
             C.HashFile(FilePath);
         }},
    };

    struct Input {
        std::string Label;
        Bytes Data;
        const char* Published;  // nullptr where HashBuffer is the reference
    };
    // The sizes sit on edges. Both algorithms work in 64-byte blocks and append one marker byte
    // and an 8-byte length: 55 + 1 + 8 = 64 just fits one block, while 64 bytes of data need a
    // second block for the padding. 1023 to 1025 surround the component's own buffer. The NUL
    // input is built with an explicit length, since a plain literal would end after the first
    // letter.
    const std::vector<Input> Inputs = {
        {"empty", {}, TypeParam::Empty},
        {"abc", BytesOf("abc"), TypeParam::Abc},
        {"a NUL b", BytesOf(std::string("a\0b", 3)), TypeParam::ANulB},
        {"perché", BytesOf("perch\xC3\xA9"), TypeParam::Perche},
        {"55", testfiles::RandomBytes(55), nullptr},
        {"64", testfiles::RandomBytes(64), nullptr},
        {"1023", testfiles::RandomBytes(1023), nullptr},
        {"1024", testfiles::RandomBytes(1024), nullptr},
        {"1025", testfiles::RandomBytes(1025), nullptr},
        {"3000", testfiles::RandomBytes(3000), nullptr},
    };
    for (const Input& In : Inputs) {
        // For the unpublished inputs the HashBuffer way is compared with HashBuffer itself, so
        // there it checks only that the earlier phrase leaves no trace.
        const std::string Expected = In.Published ? In.Published : HashBufferText<TComp>(In.Data);
        for (const auto& [WayName, Hash] : Ways) {
            TComp Component(nullptr);
            Component.HashString("an earlier phrase");  // the new digest must replace it
            Hash(Component, In.Data);
            EXPECT_EQ(DigestText(Component), Expected) << In.Label << " through " << WayName;
        }
    }
}

// A derived class that overrides only HashStringA must also catch calls to HashString. The
// override notes the text and passes it on.
TYPED_TEST(HashComponent, HashStringCallsTheVirtualHashStringA) {
    using TComp = typename TypeParam::TComp;
    struct TNoted : TComp {
        using TComp::TComp;
        void HashStringA(const std::string& AStr) override {
            Seen.push_back(AStr);
            TComp::HashStringA(AStr);
        }
        std::vector<std::string> Seen;
    } Component(nullptr);
    // The embedded NUL shows that the text travels with its length: a detour through a C string
    // would deliver only the first character.
    const std::string Phrase("x\0y", 3);
    Component.HashString(Phrase);
    ASSERT_EQ(Component.Seen.size(), 1u);
    EXPECT_EQ(Component.Seen[0], Phrase);
}

TYPED_TEST(HashComponent, FileIsReadInPiecesOf1024IntoTheBuffer) {
    using TComp = typename TypeParam::TComp;
    TempDir Dir;
    struct Case {
        std::size_t Size;
        std::vector<std::int32_t> Results;  // what each Read returned
    };
    // A short read does not count as the end; only a result of 0 does. A 1025-byte file gives
    // 1024, 1 and 0, and a file of exactly 1024 bytes still needs a second read to learn that
    // nothing follows.
    const Case Cases[] = {
        {0, {0}},
        {1, {1, 0}},
        {1023, {1023, 0}},
        {1024, {1024, 0}},
        {1025, {1024, 1, 0}},
        {2048, {1024, 1024, 0}},
        {5000, {1024, 1024, 1024, 1024, 904, 0}},
    };
    for (const Case& C : Cases) {
        const Bytes Data = testfiles::RandomBytes(C.Size, 7);
        const std::string Path = Dir / std::to_string(C.Size);
        testfiles::WriteFile(Path, Data);
        TRecordingHash<TComp> Component(nullptr);
        Component.HashFile(Path);
        std::vector<TReadCall> Expected;
        // Every read, the last one included, asks for the full 1024 bytes at the start of FBuf.
        // Pieces are not gathered behind one another, so each must be hashed before the next read
        // overwrites it.
        for (std::int32_t R : C.Results) Expected.push_back({Component.BufAddress(), 1024, R});
        EXPECT_EQ(Component.Calls, Expected) << C.Size << " bytes";
        EXPECT_EQ(DigestText(Component), HashBufferText<TComp>(Data)) << C.Size << " bytes";
    }
}

TYPED_TEST(HashComponent, StreamIsHashedFromWhereItStandsAndLeftAtItsEnd) {
    using TComp = typename TypeParam::TComp;
    const Bytes Data = testfiles::RandomBytes(3000, 3);
    // Start 2999 leaves a single byte and 3000 leaves none, where the result must be the digest of
    // empty input. HashStream therefore must not rewind the stream first.
    for (std::size_t Start : {0u, 1u, 1024u, 2999u, 3000u}) {
        for (std::int32_t MaxPiece : {3, 1024, INT32_MAX}) {
            TMemoryStream Stream(Data, MaxPiece);
            Stream.SetPosition(Start);
            TComp Component(nullptr);
            Component.HashStream(Stream);
            const Bytes Rest(Data.begin() + static_cast<std::ptrdiff_t>(Start), Data.end());
            EXPECT_EQ(DigestText(Component), HashBufferText<TComp>(Rest))
                << "from " << Start << " in pieces of " << MaxPiece;
            // Still there, still usable, at its end.
            EXPECT_EQ(Stream.Position(), Data.size());
            std::uint8_t Byte;
            // A result of 0 from a further read shows that the stream still answers after the
            // hash.
            EXPECT_EQ(Stream.Read(&Byte, 1), 0);
        }
    }
}

// Each case runs in a child process with a time limit: without the refusal a
// FIFO would block the open and /dev/zero would be read for ever.
TYPED_TEST(HashComponent, FileThatCannotBeOpenedKeepsTheEarlierDigest) {
    using TComp = typename TypeParam::TComp;
    TempDir Dir;
    const std::string Earlier = Dir / "abc";
    testfiles::WriteFile(Earlier, BytesOf("abc"));
    const std::string Fifo = Dir / "fifo";
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);

    // On Linux a directory can be opened for reading without an error, so a successful open alone
    // is not enough to accept a name; the kind of file matters too.
    const std::string Names[] = {Dir / "missing", "", Dir.Path().string(), Fifo, "/dev/zero"};
    for (const std::string& Name : Names) {
        // The child only builds a text and the comparison is made outside it, because an
        // expectation that failed in a child process would be recorded in the child's copy of the
        // test state.
        const std::string Outcome = testfiles::RunInChildWithin(5, [&]() -> std::string {
            TComp Component(nullptr);
            Component.HashFile(Earlier);
            // Counted after the successful hash, so the difference shows only what the refused
            // open left behind.
            const long Before = testfiles::OpenDescriptorCount();
            try {
                Component.HashFile(Name);
                return "no error, digest " + DigestText(Component);
            } catch (const EFOpenError& E) {
                return "EFOpenError: " + E.Message() + "; digest " + DigestText(Component) +
                       "; descriptors +" +
                       std::to_string(testfiles::OpenDescriptorCount() - Before);
            }
        });
        // One string covers the exception type, the exact message with the name in it, the kept
        // digest and the descriptor count.
        EXPECT_EQ(Outcome, "EFOpenError: Unable to open file \"" + Name + "\"; digest " +
                               TypeParam::Abc + "; descriptors +0");
    }
}

TYPED_TEST(HashComponent, FailedReadRaisesReadErrorClosesTheFileAndKeepsTheDigest) {
    using TComp = typename TypeParam::TComp;
    TempDir Dir;
    const std::string Earlier = Dir / "abc";
    testfiles::WriteFile(Earlier, BytesOf("abc"));
    TComp Component(nullptr);
    Component.HashFile(Earlier);

    const long Before = testfiles::OpenDescriptorCount();
    // A regular file whose first read fails (EIO): address 0 is never mapped.
    try {
        Component.HashFile("/proc/self/mem");
        // Records the failure without leaving the test, so the descriptor and digest checks below
        // still run.
        ADD_FAILURE() << "no error; digest " << DigestText(Component);
    } catch (const EReadError& E) {
        EXPECT_EQ(E.Message(), "Unable to read file \"/proc/self/mem\"");
    }
    EXPECT_EQ(testfiles::OpenDescriptorCount(), Before);
    EXPECT_EQ(DigestText(Component), TypeParam::Abc);
}

// Stands for any exception a caller's stream may raise.
struct TStreamBroke {
    int Code;
};

TYPED_TEST(HashComponent, ExceptionFromReadPassesThroughAndKeepsTheDigest) {
    using TComp = typename TypeParam::TComp;
    // The stream delivers two pieces, then fails with the given exception.
    class TFailingStream : public TMemoryStream {
    public:
        TFailingStream(std::function<void()> AFail)
            : TMemoryStream(testfiles::RandomBytes(5000)), FFail(std::move(AFail)) {}
        std::int32_t Read(void* Buffer, std::int32_t Count) override {
            // Reads() counts the finished base reads, so the first two calls deliver data and the
            // third finds 2 and fails. By then part of the data has gone through the algorithm, so
            // the old digest survives only if the new one is stored after the last read.
            if (Reads() == 2) FFail();
            return TMemoryStream::Read(Buffer, Count);
        }

    private:
        std::function<void()> FFail;
    };

    // Any exception of the caller's, and the silent EAbort: each reaches the
    // caller as it was thrown.
    struct TFailure {
        std::function<void()> Fail;
        std::string Caught;
    };
    const std::vector<TFailure> Failures{
        {[] { throw TStreamBroke{42}; }, "TStreamBroke 42"},
        {[] { throw EAbort("stopped"); }, "EAbort stopped"},
    };
    for (const auto& [Fail, Expected] : Failures) {
        SCOPED_TRACE(Expected);
        TComp Component(nullptr);
        Component.HashString("abc");
        TFailingStream Stream(Fail);
        std::string Caught = "no exception";
        try {
            Component.HashStream(Stream);
        } catch (const TStreamBroke& E) {
            Caught = "TStreamBroke " + std::to_string(E.Code);
        } catch (const EAbort& E) {
            Caught = "EAbort " + E.Message();
        }
        EXPECT_EQ(Caught, Expected);
        // Two pieces were delivered before the failure; the failing call threw before the base
        // class could count it.
        EXPECT_EQ(Stream.Reads(), 2);
        EXPECT_EQ(DigestText(Component), TypeParam::Abc);
    }
}

// Files that the file stream reads ahead on its reader thread, and those just
// short of it: the same digest as HashBuffer over the same bytes.
TYPED_TEST(HashComponent, FileAroundTheStreamsBlocksGivesTheBuffersDigest) {
    using TComp = typename TypeParam::TComp;
    TempDir Dir;
    const std::size_t B = TFileStream::BlockSize;
    // One byte below, at and above a block's edge, then two whole blocks, then five blocks with
    // 1023 bytes left over, so that both full and partial last blocks occur.
    for (std::size_t Size : {B - 1, B, B + 1, 2 * B, 5 * B + 1023}) {
        SCOPED_TRACE(Size);
        // The size also serves as the seed, so the contents do not simply extend one another,
        // although the same path is used for each.
        const Bytes Content = testfiles::RandomBytes(Size, static_cast<unsigned>(Size));
        const std::string Path = Dir / "data.bin";
        testfiles::WriteFile(Path, Content);
        TComp FromFile(nullptr), FromBuffer(nullptr);
        FromFile.HashFile(Path);
        FromBuffer.HashBuffer(Content.data(), static_cast<std::uint32_t>(Content.size()));
        EXPECT_EQ(DigestText(FromFile), DigestText(FromBuffer));
    }
}

// A HashStream that gives up halfway through a file with an exception: it
// reaches HashFile's caller, the digest stays, and the file stream's reader
// thread and descriptor are gone.
TYPED_TEST(HashComponent, ExceptionHalfwayThroughAFileLeavesNoThreadAndKeepsTheDigest) {
    using TComp = typename TypeParam::TComp;
    class TGivingUp : public TComp {
    public:
        using TComp::TComp;
        void HashStream(TStream& AStream) override {
            // The results are ignored, as only the reading matters: it gets the file stream going
            // before the exception unwinds through HashFile.
            for (int I = 0; I < 1000; ++I) AStream.Read(this->FBuf.data(), 1024);
            throw EAbort("gave up");
        }
    };
    TempDir Dir;
    const std::string Path = Dir / "long";
    testfiles::WriteFile(Path, testfiles::RandomBytes(8 * TFileStream::BlockSize));
    TGivingUp Component(nullptr);
    // Sets the digest that must survive. HashString must not go through the virtual HashStream, or
    // the override above would throw here already.
    Component.HashString("abc");
    // Both counts are taken before HashFile opens the file, so they are the level to which its
    // stream must return.
    const long Threads = testfiles::ThreadCount();
    const long Descriptors = testfiles::OpenDescriptorCount();
    EXPECT_THROW(Component.HashFile(Path), EAbort);
    EXPECT_EQ(DigestText(Component), TypeParam::Abc);
    EXPECT_EQ(testfiles::OpenDescriptorCount(), Descriptors);
    EXPECT_TRUE(testfiles::ThreadCountFallsTo(Threads));
}

TYPED_TEST(HashComponent, OwnedComponentIsFoundByNameAndFreedByItsOwner) {
    using TComp = typename TypeParam::TComp;
    TComponent Form1(nullptr);
    // No delete follows: the component belongs to Form1 and goes when Form1 is destroyed at the
    // end of the test.
    auto* Component = new TComp(&Form1);
    Component->SetName("LbHash1");
    EXPECT_EQ(Form1.FindComponent("LbHash1"), Component);
    TLbHash* AsHash = dynamic_cast<TLbHash*>(Form1.FindComponent("LbHash1"));
    // Stops the test here if the cast failed, since the next line uses the pointer.
    ASSERT_NE(AsHash, nullptr);
    AsHash->HashString("abc");
    EXPECT_EQ(DigestText(*Component), TypeParam::Abc);
}

}  // namespace
