#pragma once
// A payment order: one direct debit to collect from a customer's bank connection. It lives in
// the main database beside the bank connections it names.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Tabelle.h"

class CZahlungsauftrag : public CTabelle
{
  public:
    CZahlungsauftrag();

    int IDBankverbindungEigene = 0;
    int IDBankverbindungFremde = 0;
    CString Verwendung1;
    CString Verwendung2;
    CString VerwendungZusatz;
    CMoney Betrag = 0;
    CDatum Datum;
    // The kind of order (0 to 3); not a column, it lives with the object.
    int m_nArt = 0;
};
