#include "app/about.h"

#include <string>

#include "app/Settings.h"
#include "widgets/FormLoader.h"
#include "widgets/OpenURL.h"

TForm2* Form2 = nullptr;

namespace {

const THandlerTable<TForm2> Handlers{
    {"Label2Click", &TForm2::Label2Click},
    {"Label5Click", &TForm2::Label5Click},
};

const TFieldTable<TForm2> Fields{
    {"Image1", &TForm2::Image1}, {"Label1", &TForm2::Label1}, {"Label2", &TForm2::Label2},
    {"Label3", &TForm2::Label3}, {"Label4", &TForm2::Label4}, {"Label5", &TForm2::Label5},
    {"Label6", &TForm2::Label6},
};

}  // namespace

TForm2::TForm2(TComponent* AOwner) : TForm(AOwner) {
    InitInheritedComponent(*this, "TForm2", Handlers, Fields);
    if (!Label2) return;  // no description: an empty window
    // The texts that may change with the settings come from there, so that
    // each link always shows the host of the address it opens.
    Label6->SetCaption(std::string(MakerCredit));
    Label5->SetCaption(std::string(MakerLinkCaption));
    Label3->SetCaption(std::string(AuthorCredit));
    Label2->SetCaption(std::string(AuthorLinkCaption));
    Label5->SetLinkAddress(std::string(MakerHomePageURL));
    Label2->SetLinkAddress(std::string(AuthorHomePageURL));
}

TForm2::~TForm2() {
    if (Form2 == this) Form2 = nullptr;
}

// Each link opens the address it was given, so caption, address and click
// cannot part. Whether a browser was found changes nothing here: without one
// the click shows nothing.
void TForm2::Label2Click(TComponent*) {
    OpenURL(Label2->LinkAddress());
}

void TForm2::Label5Click(TComponent*) {
    OpenURL(Label5->LinkAddress());
}
