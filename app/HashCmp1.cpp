#include "app/HashCmp1.h"

#include <functional>

#include "app/HashCmp1Digests.h"
#include "app/Settings.h"
#include "app/about.h"
#include "digest/lbutils.h"
#include "widgets/Busy.h"
#include "widgets/FormLoader.h"
#include "widgets/OpenURL.h"

TForm1* Form1 = nullptr;

namespace {

// One buffer per algorithm, outliving the window. Hashing with SHA-1 after MD5 leaves the earlier
// MD5 digest in place.
TMD5Digest MD5Digest{};
TSHA1Digest SHA1Digest{};

// The digest components are not part of the window library.
const bool DigestClassesRegistered =
    RegisterComponentClass<TLbMD5>("TLbMD5") && RegisterComponentClass<TLbSHA1>("TLbSHA1");

const THandlerTable<TForm1> Handlers{
    {"btnHashFileClick", &TForm1::btnHashFileClick},
    {"btnHashStringClick", &TForm1::btnHashStringClick},
    {"Button1Click", &TForm1::Button1Click},
    {"Button2Click", &TForm1::Button2Click},
    {"Button3Click", &TForm1::Button3Click},
    {"Label3Click", &TForm1::Label3Click},
    {"MenuItem3Click", &TForm1::MenuItem3Click},
    {"MenuItem4Click", &TForm1::MenuItem4Click},
};

// A component added to the class needs a row here too, or its pointer is not bound and stays null.
const TFieldTable<TForm1> Fields{
    {"Button1", &TForm1::Button1},
    {"Button2", &TForm1::Button2},
    {"Button3", &TForm1::Button3},
    {"edtHash1", &TForm1::edtHash1},
    {"Label1", &TForm1::Label1},
    {"Label2", &TForm1::Label2},
    {"Label3", &TForm1::Label3},
    {"LbMD51", &TForm1::LbMD51},
    {"LbSHA11", &TForm1::LbSHA11},
    {"btnHashFile", &TForm1::btnHashFile},
    {"edtHash", &TForm1::edtHash},
    {"MainMenu1", &TForm1::MainMenu1},
    {"MenuItem1", &TForm1::MenuItem1},
    {"MenuItem2", &TForm1::MenuItem2},
    {"MenuItem3", &TForm1::MenuItem3},
    {"MenuItem4", &TForm1::MenuItem4},
    {"OpenDialog1", &TForm1::OpenDialog1},
    {"rgHashMethod", &TForm1::rgHashMethod},
    {"btnHashString", &TForm1::btnHashString},
};

}  // namespace

// Refers to the live buffer, so the next MD5 hash changes what the caller sees; copy it to keep a
// value.
const TMD5Digest& LastMD5Digest() {
    return MD5Digest;
}
const TSHA1Digest& LastSHA1Digest() {
    return SHA1Digest;
}

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
    InitInheritedComponent(*this, "TForm1", Handlers, Fields);
    // The address lives with the settings; Label3Click opens the label's.
    if (Label3) Label3->SetLinkAddress(ProductPageURL);
}

TForm1::~TForm1() {
    // The test keeps Form1 intact when some other instance is destroyed.
    if (Form1 == this) Form1 = nullptr;
}

namespace {

// The digest command's last steps, for the method that the group selects:
// AHash runs on that method's component, the digest it keeps is copied into
// the method's module variable, and edtHash shows its text. With no method
// selected nothing happens.
void ShowSelectedDigest(TForm1& AForm, const std::function<void(TLbHash&)>& AHash) {
    switch (AForm.rgHashMethod->ItemIndex()) {
        case 0:
            AHash(*AForm.LbMD51);
            AForm.LbMD51->GetDigest(MD5Digest);
            AForm.edtHash->SetText(BufferToHex(MD5Digest.data(), MD5Digest.size()));
            break;
        case 1:
            AHash(*AForm.LbSHA11);
            AForm.LbSHA11->GetDigest(SHA1Digest);
            AForm.edtHash->SetText(BufferToHex(SHA1Digest.data(), SHA1Digest.size()));
            break;
        default:
            break;
    }
}

}  // namespace

void TForm1::btnHashFileClick(TComponent*) {
    // The comparison is reset before the dialog, so a cancel clears it too.
    edtHash1->SetColor(clWhite);
    edtHash1->Font()->SetColor(clBlack);
    edtHash1->SetText("");
    edtHash->SetText("");
    if (!OpenDialog1->Execute()) return;
    // On a thread of its own, the window alive meanwhile.
    ShowSelectedDigest(
        *this, [&](TLbHash& AHash) { RunBusy([&] { AHash.HashFile(OpenDialog1->FileName()); }); });
}

void TForm1::btnHashStringClick(TComponent*) {
    std::string Phrase;
    if (!InputQuery(ProductName, "Scrivi la frase da codificare", Phrase)) return;
    ShowSelectedDigest(*this, [&](TLbHash& AHash) { AHash.HashString(Phrase); });
}

void TForm1::Button1Click(TComponent*) {
    // Exact: case and blanks count.
    edtHash1->SetColor(edtHash1->Text() == edtHash->Text() ? clGreen : clRed);
    // White stands out on green and on red alike; btnHashFileClick sets it back to black.
    edtHash1->Font()->SetColor(clWhite);
}

void TForm1::Button2Click(TComponent*) {
    Close();
}

void TForm1::Button3Click(TComponent*) {
    // Needs Form2 to exist: main creates it before the event loop starts.
    Form2->ShowModal();
}

void TForm1::Label3Click(TComponent*) {
    OpenURL(Label3->LinkAddress());
}

void TForm1::MenuItem3Click(TComponent*) {
    Form2->ShowModal();
}

void TForm1::MenuItem4Click(TComponent*) {
    Close();
}
