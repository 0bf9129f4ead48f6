#pragma once
// The About window: logo, name, version, credits and two web links.

#include "widgets/Forms.h"

class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* AOwner);
};

extern TForm2* Form2;
