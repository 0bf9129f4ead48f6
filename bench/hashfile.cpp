// hashfile [-v] ALGORITHM FILE: prints the file's digest text through the
// hash components, the way the main window computes it. For timing against
// md5sum, sha1sum and openssl (bench/compare).
//
// ALGORITHM is md5 or sha1, on the path the engine measures fastest on this
// CPU, or md5-PATH or sha1-PATH (PATH a row's name in digest/paths.h:
// portable, avx512, extensions, and armv8 on arm64), which force that path
// so that each can be timed here too.
// With -v, a line on standard error says which path ran and why.
//
// hashfile --transform ALGORITHM FILE reads the whole file into memory first,
// then hashes it there in 1024-byte Update calls, as the component makes
// them, and writes on standard error the wall and CPU seconds that took: the
// floor that reading the file can only add to.

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "bench/choice.h"
#include "core/Exceptions.h"
#include "digest/lbclass.h"
#include "digest/lbutils.h"
#include "digest/paths.h"

namespace {

template <class TComponentClass>
std::string DigestTextOfFile(const std::string& AFileName) {
    TComponentClass Component(nullptr);
    Component.HashFile(AFileName);
    typename TComponentClass::TDigest Digest;
    Component.GetDigest(Digest);
    return BufferToHex(Digest.data(), Digest.size());
}

// Closes the file on every way out of WholeFile.
struct TFileDescriptor {
    int Fd;
    ~TFileDescriptor() {
        if (Fd >= 0) ::close(Fd);
    }
};

// Every byte of the file; a read that fails is an error, never its end.
std::vector<std::uint8_t> WholeFile(const std::string& AFileName) {
    std::vector<std::uint8_t> Bytes;
    const TFileDescriptor File{::open(AFileName.c_str(), O_RDONLY | O_CLOEXEC)};
    if (File.Fd < 0) throw Exception("Unable to open file \"" + AFileName + "\"");
    for (;;) {
        const std::size_t Had = Bytes.size();
        Bytes.resize(Had + (1 << 20));
        const ssize_t N = ::read(File.Fd, Bytes.data() + Had, 1 << 20);
        if (N < 0 && errno == EINTR) {
            Bytes.resize(Had);
            continue;
        }
        if (N < 0)
            throw Exception("Unable to read file \"" + AFileName + "\": " + std::strerror(errno));
        Bytes.resize(Had + static_cast<std::size_t>(N));
        if (N == 0) break;
    }
    return Bytes;
}

// The digest text of the file's bytes hashed in memory; the wall and CPU
// seconds it took in AWallSeconds and ACPUSeconds.
template <class TEngine>
std::string DigestTextInMemory(const std::string& AFileName, double& AWallSeconds,
                               double& ACPUSeconds) {
    const std::vector<std::uint8_t> Bytes = WholeFile(AFileName);
    const auto Start = std::chrono::steady_clock::now();
    const std::clock_t CPUStart = std::clock();
    typename TEngine::TContext Context{};
    TEngine::Init(Context);
    for (std::size_t Done = 0; Done < Bytes.size(); Done += 1024)
        TEngine::Update(
            Context, Bytes.data() + Done,
            static_cast<std::int32_t>(std::min<std::size_t>(1024, Bytes.size() - Done)));
    typename TEngine::TDigest Digest;
    TEngine::Finalize(Context, Digest);
    ACPUSeconds = static_cast<double>(std::clock() - CPUStart) / CLOCKS_PER_SEC;
    AWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    return BufferToHex(Digest.data(), Digest.size());
}

// The path that Mode ("" or "-" plus a path's name) names, if any.
template <class TEngineDispatch>
std::optional<std::size_t> PathOfMode(const std::string& Mode) {
    if (!Mode.starts_with('-')) return std::nullopt;
    return TEngineDispatch::PathNamed(std::string_view(Mode).substr(1));
}

// E.g. "md5: portable, chosen (first-use timing: ...)" or "md5: avx512,
// forced".
template <class TEngineDispatch>
void ReportPath(const char* Algorithm, bool Forced) {
    using D = TEngineDispatch;
    const std::string Text = Forced ? std::string(D::PathName(D::ActivePath())) + ", forced"
                                    : ChoiceText<TEngineDispatch>();
    std::fprintf(stderr, "%s: %s\n", Algorithm, Text.c_str());
}

// Forces the path that Mode names; false when the CPU can't run it.
template <class TEngineDispatch>
bool Force(const std::string& Mode) {
    const auto Path = PathOfMode<TEngineDispatch>(Mode);
    return !Path || TEngineDispatch::SelectPath(*Path);
}

// "md5|md5-portable|md5-avx512": the algorithm alone, then with each path.
template <class TEngineDispatch>
std::string Modes(const std::string& Algorithm) {
    std::string Text = Algorithm;
    for (std::size_t I = 0; I < TEngineDispatch::PathCount; ++I)
        Text += "|" + Algorithm + "-" + TEngineDispatch::PathName(I);
    return Text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--transform") == 0) {
        const std::string Algorithm = argv[2];
        if (Algorithm != "md5" && Algorithm != "sha1") {
            std::fputs("usage: hashfile --transform md5|sha1 FILE\n", stderr);
            return 2;
        }
        try {
            double WallSeconds = 0, CPUSeconds = 0;
            const std::string Text =
                Algorithm == "md5"
                    ? DigestTextInMemory<TMD5Engine>(argv[3], WallSeconds, CPUSeconds)
                    : DigestTextInMemory<TSHA1Engine>(argv[3], WallSeconds, CPUSeconds);
            std::printf("%s\n", Text.c_str());
            std::fprintf(stderr, "%.3f %.3f\n", WallSeconds, CPUSeconds);
            return 0;
        } catch (const Exception& E) {
            std::fprintf(stderr, "%s\n", E.what());
            return 1;
        }
    }
    const bool Verbose = argc == 4 && std::strcmp(argv[1], "-v") == 0;
    const int First = Verbose ? 2 : 1;
    const std::string Algorithm = argc == First + 2 ? argv[First] : "";
    const bool MD5 = Algorithm.starts_with("md5") &&
                     (Algorithm == "md5" || PathOfMode<TMD5Dispatch>(Algorithm.substr(3)));
    const bool SHA1 = Algorithm.starts_with("sha1") &&
                      (Algorithm == "sha1" || PathOfMode<TSHA1Dispatch>(Algorithm.substr(4)));
    if (!MD5 && !SHA1) {
        std::fprintf(stderr, "usage: hashfile [-v] %s|%s FILE\n",
                     Modes<TMD5Dispatch>("md5").c_str(), Modes<TSHA1Dispatch>("sha1").c_str());
        return 2;
    }
    const bool Forced = Algorithm != "md5" && Algorithm != "sha1";
    if (!(MD5 ? Force<TMD5Dispatch>(Algorithm.substr(3))
              : Force<TSHA1Dispatch>(Algorithm.substr(4)))) {
        std::fprintf(stderr, "hashfile: this CPU can't run %s\n", Algorithm.c_str());
        return 3;
    }
    try {
        const std::string FileName = argv[First + 1];
        const std::string Text =
            MD5 ? DigestTextOfFile<TLbMD5>(FileName) : DigestTextOfFile<TLbSHA1>(FileName);
        std::printf("%s\n", Text.c_str());
        if (Verbose) {
            if (MD5)
                ReportPath<TMD5Dispatch>("md5", Forced);
            else
                ReportPath<TSHA1Dispatch>("sha1", Forced);
        }
        return 0;
    } catch (const Exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
}
