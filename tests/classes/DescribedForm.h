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

// A class of window whose every instance has ADescription: what
// TApplication::CreateForm builds.
template <const char* ADescription>
class TFormOf : public TDescribedForm {
public:
    explicit TFormOf(TComponent* AOwner) : TDescribedForm(AOwner, ADescription) {}
};
