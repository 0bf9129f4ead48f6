#pragma once
// The one way GTK and GLib call into this program, over the widget set's
// callback edge (AtCallbackEdge): whatever the callback throws stops there
// and goes to the application's error report.
//
// TCallback<&TClass::Method> is a plain function with the C signature GTK
// expects of a signal's handler (the signal's arguments, then the user-data
// pointer, which carries the object); AtEdge<&Function> is Function itself
// with the edge around it, for an event handler, an idle function or a
// class's virtual function.
//
//   g_signal_connect(Button, "clicked",
//                    SignalCallback<&TButton::DoClicked>(), this);
//   g_timeout_add(10, TCallback<&TPoller::Tick>::Invoke, this);
//   gdk_event_handler_set(AtEdge<&HandleWhileBusy>, nullptr, nullptr);
//
// OnError is what the callback returns to GTK after an exception, for
// callbacks that return a value (FALSE removes a timeout; TRUE stops a
// delete-event from destroying the window); by default the result type's
// zero (FALSE, nullptr).

#include <type_traits>

#include "widgets/WidgetSet.h"

struct TZeroOnError {};

template <class TResult, auto OnError>
constexpr TResult ResultOnError() noexcept {
    if constexpr (std::is_same_v<std::remove_cv_t<decltype(OnError)>, TZeroOnError>)
        return TResult{};
    else
        return static_cast<TResult>(OnError);
}

template <auto Method, auto OnError = TZeroOnError{}>
struct TCallback;

template <class TClass, class TResult, class... TArgs, TResult (TClass::*Method)(TArgs...),
          auto OnError>
struct TCallback<Method, OnError> {
    static TResult Invoke(TArgs... AArgs, void* AData) noexcept {
        auto* Object = static_cast<TClass*>(AData);
        if constexpr (std::is_void_v<TResult>)
            AtCallbackEdge([&] { (Object->*Method)(AArgs...); });
        else
            return AtCallbackEdge([&] { return (Object->*Method)(AArgs...); },
                                  ResultOnError<TResult, OnError>());
    }
};

template <auto Function, auto OnError = TZeroOnError{}>
struct TFunctionCallback;

template <class TResult, class... TArgs, TResult (*Function)(TArgs...), auto OnError>
struct TFunctionCallback<Function, OnError> {
    static TResult Invoke(TArgs... AArgs) noexcept {
        if constexpr (std::is_void_v<TResult>)
            AtCallbackEdge([&] { Function(AArgs...); });
        else
            return AtCallbackEdge([&] { return Function(AArgs...); },
                                  ResultOnError<TResult, OnError>());
    }
};

template <auto Function, auto OnError = TZeroOnError{}>
inline constexpr auto AtEdge = &TFunctionCallback<Function, OnError>::Invoke;

// The callback as the untyped function pointer that g_signal_connect takes.
using TUntypedCallback = void (*)();
template <auto Method, auto OnError = TZeroOnError{}>
TUntypedCallback SignalCallback() {
    return reinterpret_cast<TUntypedCallback>(&TCallback<Method, OnError>::Invoke);
}
template <auto Function, auto OnError = TZeroOnError{}>
TUntypedCallback SignalFunction() {
    return reinterpret_cast<TUntypedCallback>(AtEdge<Function, OnError>);
}
