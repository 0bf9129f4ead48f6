#pragma once
// The exception classes of the class library. Every error the program raises
// derives from Exception, whose what() is the message shown in the error report.

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string AMessage) : FMessage(std::move(AMessage)) {}
    const char* what() const noexcept override { return FMessage.c_str(); }
    const std::string& Message() const noexcept { return FMessage; }

private:
    std::string FMessage;
};

// Silent abort: the application's error report does not show it.
class EAbort : public Exception {
public:
    using Exception::Exception;
};

class EStreamError : public Exception {
public:
    using Exception::Exception;
};

// A file could not be opened: "Unable to open file "NAME"".
class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// A read from an open file failed part-way: "Unable to read file "NAME"".
class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
