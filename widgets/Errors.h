#pragma once
// Exceptions of the window library.

#include "core/Exceptions.h"

// A window description that can't be read: "TForm1, line 12: ...".
class EParserError : public Exception {
public:
    using Exception::Exception;
};

// A resource that the program doesn't carry: "Form resource TFoo not found".
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// A call that the object's state doesn't allow.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};
