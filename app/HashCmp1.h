#pragma once
// The main window: the digest of a file or of a phrase, shown as text, and its
// comparison with a digest that the user pastes in.

#include "digest/lbclass.h"
#include "widgets/Dialogs.h"
#include "widgets/ExtCtrls.h"
#include "widgets/Forms.h"
#include "widgets/Menus.h"
#include "widgets/StdCtrls.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* AOwner);
    // Form1 no longer names a window that is gone.
    ~TForm1() override;

    // Bound by name from the window's description.
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TEdit* edtHash1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLbMD5* LbMD51 = nullptr;
    TLbSHA1* LbSHA11 = nullptr;
    TButton* btnHashFile = nullptr;
    TEdit* edtHash = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* MenuItem1 = nullptr;
    TMenuItem* MenuItem2 = nullptr;
    TMenuItem* MenuItem3 = nullptr;
    TMenuItem* MenuItem4 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TRadioGroup* rgHashMethod = nullptr;
    TButton* btnHashString = nullptr;

    void btnHashFileClick(TComponent* Sender);
    void btnHashStringClick(TComponent* Sender);
    void Button1Click(TComponent* Sender);
    void Button2Click(TComponent* Sender);
    void Button3Click(TComponent* Sender);
    void Label3Click(TComponent* Sender);
    void MenuItem3Click(TComponent* Sender);
    void MenuItem4Click(TComponent* Sender);
};

extern TForm1* Form1;
