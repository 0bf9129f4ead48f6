// hashfile [-v] ALGORITHM FILE: prints the file's digest text through the
// hash components, the way the main window computes it. For timing against
// md5sum, sha1sum and openssl (bench/compare).
//
// ALGORITHM is md5 or sha1, on the path the engine measures fastest on this
// CPU, or md5-PATH or sha1-PATH (PATH as PathName gives it: portable, avx512,
// extensions), which force that path so that each can be timed here too.
// With -v, a line on standard error says which path ran and why.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "bench/choice.h"
#include "core/Exceptions.h"
#include "digest/dispatch.h"
#include "digest/lbclass.h"
#include "digest/lbutils.h"

namespace {

template <class TComponentClass>
std::string DigestTextOfFile(const std::string& AFileName) {
    TComponentClass Component(nullptr);
    Component.HashFile(AFileName);
    typename TComponentClass::TDigest Digest;
    Component.GetDigest(Digest);
    return BufferToHex(Digest.data(), Digest.size());
}

// The path that Mode ("" or "-" plus a path's name) names, if any.
template <CTransformPath TPath>
std::optional<TPath> PathOfMode(const std::string& Mode) {
    for (TPath Path : AllPaths<TPath>)
        if (Mode == std::string("-") + PathName(Path)) return Path;
    return std::nullopt;
}

// E.g. "md5: portable, chosen (first-use timing: ...)" or "md5: avx512,
// forced".
template <CTransformPath TPath>
void ReportPath(const char* Algorithm, bool Forced) {
    const std::string Text =
        Forced ? std::string(PathName(ActivePath<TPath>())) + ", forced" : ChoiceText<TPath>();
    std::fprintf(stderr, "%s: %s\n", Algorithm, Text.c_str());
}

// Forces the path that Mode names; false when the CPU can't run it.
template <CTransformPath TPath>
bool Force(const std::string& Mode) {
    const auto Path = PathOfMode<TPath>(Mode);
    return !Path || SelectPath(*Path);
}

}  // namespace

int main(int argc, char** argv) {
    const bool Verbose = argc == 4 && std::strcmp(argv[1], "-v") == 0;
    const int First = Verbose ? 2 : 1;
    const std::string Algorithm = argc == First + 2 ? argv[First] : "";
    const bool MD5 = Algorithm.starts_with("md5") &&
                     (Algorithm == "md5" || PathOfMode<TMD5Path>(Algorithm.substr(3)));
    const bool SHA1 = Algorithm.starts_with("sha1") &&
                      (Algorithm == "sha1" || PathOfMode<TSHA1Path>(Algorithm.substr(4)));
    if (!MD5 && !SHA1) {
        std::fputs(
            "usage: hashfile [-v] md5|md5-portable|md5-avx512|sha1|sha1-portable|sha1-extensions "
            "FILE\n",
            stderr);
        return 2;
    }
    const bool Forced = Algorithm != "md5" && Algorithm != "sha1";
    if (!(MD5 ? Force<TMD5Path>(Algorithm.substr(3)) : Force<TSHA1Path>(Algorithm.substr(4)))) {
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
                ReportPath<TMD5Path>("md5", Forced);
            else
                ReportPath<TSHA1Path>("sha1", Forced);
        }
        return 0;
    } catch (const Exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
}
