#pragma once
// The post-code tables on the post-code database.

#include "core/Tabelle.h"

// One post code of a town. The post code is a number, so a leading zero is not stored.
class CPlz : public CPlzTabelle
{
  public:
    CPlz();

    int ID = 0; // the bound id of this table (hides the base's)
    int IDOrt = 0;
    int Plz = 0;
    CString Ort;
};

class COrt : public CPlzTabelle
{
  public:
    COrt();

    int ID = 0; // the bound id of this table (hides the base's)
    int IDOrt = 0;
    CString Ort;
};
