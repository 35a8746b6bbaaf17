#pragma once
// A town of the post-code database.

#include "core/PlzTabelle.h"

class COrt : public CPlzTabelle
{
  public:
    COrt();

    int ID = 0; // the bound id of this table (hides the base's)
    int IDOrt = 0;
    CString Ort;
};
