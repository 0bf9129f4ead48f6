#include "app/about.h"

#include "widgets/FormLoader.h"

TForm2* Form2 = nullptr;

namespace {

const THandlerTable<TForm2> Handlers{};
const TFieldTable<TForm2> Fields{};

}  // namespace

TForm2::TForm2(TComponent* AOwner) : TForm(AOwner) { InitInheritedComponent(*this, "TForm2", Handlers, Fields); }
