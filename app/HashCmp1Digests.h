#pragma once
// Read access to the main window's working digests, for the tests: the last
// MD5 and SHA-1 digests that a handler fetched (all zero at start). The two
// variables are the module's own, which no other module names, and the
// window shows only their text; a failed or cancelled digest must leave them
// as they were, which only they can tell. So they get a door of their own,
// read-only, apart from the window's interface that the program uses.

#include "digest/lbcipher.h"

const TMD5Digest& LastMD5Digest();
const TSHA1Digest& LastSHA1Digest();
