#pragma once
// The About window: the logo, the program's name and version, the maker's
// and the author's credit lines and links to their home pages. It is built
// once at start-up and shown with ShowModal at each opening.

#include "widgets/ExtCtrls.h"
#include "widgets/Forms.h"
#include "widgets/StdCtrls.h"

class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* AOwner);
    // Form2 no longer names a window that is gone.
    ~TForm2() override;

    // Bound by name from the window's description.
    TImage* Image1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;

    // The author's link.
    void Label2Click(TComponent* Sender);
    // The maker's link.
    void Label5Click(TComponent* Sender);
};

extern TForm2* Form2;
