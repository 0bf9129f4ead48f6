#pragma once
// The one way GTK and GLib call into this program. TCallback<&TClass::Method>
// is a plain function with the C signature GTK expects (the signal's arguments,
// then the user-data pointer, which carries the object). Whatever the method
// throws stops here and goes to the application's error report: a C++
// exception must never unwind through GTK's C frames.
//
//   g_signal_connect(Button, "clicked",
//                    SignalCallback<&TButton::DoClicked>(), this);
//   g_timeout_add(10, TCallback<&TPoller::Tick>::Invoke, this);
//
// OnError is what the callback returns to GTK after an exception, for
// callbacks that return a value (FALSE removes a timeout; TRUE stops a
// delete-event from destroying the window).

#include <exception>
#include <type_traits>

// Hands the exception to Application->HandleException.
void ReportCallbackException(std::exception_ptr AException) noexcept;

template <auto Method, auto OnError = 0>
struct TCallback;

template <class TClass, class TResult, class... TArgs, TResult (TClass::*Method)(TArgs...),
          auto OnError>
struct TCallback<Method, OnError> {
    static TResult Invoke(TArgs... AArgs, void* AData) noexcept {
        try {
            return (static_cast<TClass*>(AData)->*Method)(AArgs...);
        } catch (...) {
            ReportCallbackException(std::current_exception());
        }
        if constexpr (!std::is_void_v<TResult>) return static_cast<TResult>(OnError);
    }
};

// The callback as the untyped function pointer that g_signal_connect takes.
using TUntypedCallback = void (*)();
template <auto Method, auto OnError = 0>
TUntypedCallback SignalCallback() {
    return reinterpret_cast<TUntypedCallback>(&TCallback<Method, OnError>::Invoke);
}
