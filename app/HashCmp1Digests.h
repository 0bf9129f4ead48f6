#pragma once
// Read access to the main window's working digests, for the tests: the last
// MD5 and SHA-1 digests that a handler fetched (all zero at start).

#include "digest/lbcipher.h"

const TMD5Digest& LastMD5Digest();
const TSHA1Digest& LastSHA1Digest();
