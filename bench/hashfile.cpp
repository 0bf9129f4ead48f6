// hashfile ALGORITHM FILE: prints the file's digest text through the hash
// components, the way the main window computes it. For timing against md5sum,
// sha1sum and openssl (bench/compare).
//
// ALGORITHM is md5 or sha1, on the fastest path this CPU runs, or
// md5-portable or sha1-portable, which force the plain C++ transform so that
// the fallback for older CPUs can be timed here too.

#include <cstdio>
#include <cstring>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
    const std::string Algorithm = argc == 3 ? argv[1] : "";
    const bool MD5 = Algorithm == "md5" || Algorithm == "md5-portable";
    const bool SHA1 = Algorithm == "sha1" || Algorithm == "sha1-portable";
    if (!MD5 && !SHA1) {
        std::fputs("usage: hashfile md5|sha1|md5-portable|sha1-portable FILE\n", stderr);
        return 2;
    }
    if (Algorithm == "md5-portable") SelectPath(TMD5Path::Portable);
    if (Algorithm == "sha1-portable") SelectPath(TSHA1Path::Portable);
    try {
        const std::string Text =
            MD5 ? DigestTextOfFile<TLbMD5>(argv[2]) : DigestTextOfFile<TLbSHA1>(argv[2]);
        std::printf("%s\n", Text.c_str());
        return 0;
    } catch (const Exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
}
