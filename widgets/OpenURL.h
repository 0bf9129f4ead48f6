#pragma once
// Opens a web address in the desktop's web browser.

#include "core/Exceptions.h"

#include <string>

// A program was found but could not be started as a new process.
class EProcessError : public Exception {
public:
    using Exception::Exception;
};

// Starts the desktop's browser on AURL and returns without waiting for it:
// "xdg-open" when it is on PATH, else the first browser program of a fixed
// list found there. The address is handed over as one argument, never through
// a shell. Gives false, and starts nothing, when no such program is found;
// raises EProcessError when the program found cannot be started. The browser
// is reaped when it ends, with no event loop needed for that.
bool OpenURL(const std::string& AURL);
