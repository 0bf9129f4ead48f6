// hashfile md5|sha1 FILE: prints the file's digest text through the hash
// components, the way the main window computes it. For timing against md5sum,
// sha1sum and openssl (bench/compare).

#include <cstdio>
#include <cstring>
#include <string>

#include "core/Exceptions.h"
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
    if (argc != 3 || (std::strcmp(argv[1], "md5") != 0 && std::strcmp(argv[1], "sha1") != 0)) {
        std::fputs("usage: hashfile md5|sha1 FILE\n", stderr);
        return 2;
    }
    try {
        const std::string Text = std::strcmp(argv[1], "md5") == 0
                                     ? DigestTextOfFile<TLbMD5>(argv[2])
                                     : DigestTextOfFile<TLbSHA1>(argv[2]);
        std::printf("%s\n", Text.c_str());
        return 0;
    } catch (const Exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
}
