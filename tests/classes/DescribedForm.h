#pragma once
// A window of the tests, built by the loader from a description text as the
// program's windows are from theirs; its controls are found by name.

#include <stdexcept>
#include <string>
#include <string_view>

#include "widgets/FormLoader.h"
#include "widgets/Forms.h"

class TDescribedForm : public TForm {
public:
    // ADescription's window is of the class TDescribedForm.
    TDescribedForm(TComponent* AOwner, std::string_view ADescription) : TForm(AOwner) {
        static const THandlerTable<TDescribedForm> NoHandlers{};
        static const TFieldTable<TDescribedForm> NoFields{};
        InitComponentFromText(*this, "TDescribedForm", ADescription, NoHandlers, NoFields);
    }

    template <class TComponentClass>
    TComponentClass& Find(const std::string& AName) const {
        auto* Component = dynamic_cast<TComponentClass*>(FindComponent(AName));
        if (!Component) throw std::logic_error("the window has no such component: " + AName);
        return *Component;
    }
};

// A class of window whose every instance has TWindow::Description: what
// TApplication::CreateForm builds. TWindow is a test's own type, in its
// unnamed namespace. A template on the description's address would not do:
// g++ 14 makes such a class a weak symbol, and the linker then gives every
// file whose array has the same name one file's window.
template <class TWindow>
class TFormOf : public TDescribedForm {
public:
    explicit TFormOf(TComponent* AOwner) : TDescribedForm(AOwner, TWindow::Description) {}
};
