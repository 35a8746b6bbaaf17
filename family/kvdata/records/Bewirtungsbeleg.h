#pragma once
// Entertainment receipts of the open data set with their persons.

#include "core/Datum.h"
#include "core/FibuTabelle.h"
#include "core/Money.h"
#include "core/Tabelle.h"

class CBewirtungsbeleg : public CFibuTabelle
{
  public:
    CBewirtungsbeleg();

    CDatum Tag;
    CString Anlass;
    CMoney Betrag = 0;
};

class CBewirtungsbelegPeronenliste : public CFibuTabelle
{
  public:
    CBewirtungsbelegPeronenliste();

    int IDBewirtungsbeleg = 0;
    int IDPerson = 0;
};
