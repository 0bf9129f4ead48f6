#pragma once
// The application object: starts the toolkit, owns the windows, runs the
// event loop and shows the standard error report for exceptions that leave
// an event handler.
//
//   RequireDerivedFormResource = true;
//   Application->Initialize();
//   Application->CreateForm(Form1);   // the first window is the main window
//   Application->Run();               // until the main window closes
//   Application->DestroyForms();      // before main returns

#include <exception>
#include <string>

#include "core/Component.h"
#include "widgets/InputGate.h"

class TForm;

// When on, creating a window whose class has no stored description fails
// with EResNotFound instead of giving an empty window.
extern bool RequireDerivedFormResource;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Starts the widget set if it isn't running (throws Exception when there
    // is no display) and makes the icon MAINICON the icon of every window.
    void Initialize();

    // Builds a window of the class, owned by the application, and stores it
    // in AReference; the first window built is the main window.
    template <class TFormClass>
    void CreateForm(TFormClass*& AReference) {
        AReference = new TFormClass(this);
        if (!InputGate.MainForm()) InputGate.SetMainForm(AReference);
    }

    // Shows the main window and handles events until Terminate.
    void Run();
    // Destroys every window the application owns, newest first, and starts
    // over: the next window created is the main window, and Run runs again.
    // The program calls it when Run returns, so that the windows go before
    // main returns rather than in static destruction; a test, so that it
    // leaves nothing behind.
    void DestroyForms() noexcept;
    void Terminate() { InputGate.Terminate(); }
    bool Terminated() const noexcept { return InputGate.Terminated(); }
    TForm* MainForm() const noexcept { return InputGate.MainForm(); }

    // The title of message boxes: the program file's name without its
    // extension unless the program sets one.
    std::string Title() const;
    void SetTitle(std::string ATitle) { FTitle = std::move(ATitle); }

    // The standard error report for an exception that left an event handler.
    // EAbort is silent. After OK the program goes on; Cancel or closing the
    // box ends the program at once with exit code 0.
    void HandleException(std::exception_ptr AException);
    void ShowException(const std::string& AMessage);

    // The window that dialogs stand over: the innermost modal window, else
    // the main window when shown, else none.
    TForm* DialogParent() const;

private:
    std::string FTitle;
};

extern TApplication* const Application;
