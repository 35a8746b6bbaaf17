#pragma once
// A posting of the bookkeeping data set.

#include "core/Datum.h"
#include "core/FibuTabelle.h"
#include "core/Money.h"
#include "core/Tabelle.h"

class CBuchungszeile;

class CBuchung : public CFibuTabelle
{
  public:
    CBuchung();

    // Books the line's postings under one line ID, split by a tax key on one side. Parent ID 0
    // inserts the line first; otherwise the line exists under that ID. Without the quick flag
    // every row is recorded for undo (the line in the line object, the postings here). The
    // line's ID, 0 when refused; nothing is written then.
    unsigned AddBuchung(CBuchungszeile& zeile, unsigned parentID, bool quick);
    // The ID of the loaded posting's counter posting, 0 when none.
    unsigned GetGegenbuchung();
    // Inserts the booking lines of that statement line and their postings again under new IDs
    // (in their old order) and removes the old rows, all in one transaction; false when refused.
    bool RenewID(unsigned idBankkonto);

    CString Konto;
    CString Auszug;
    CMoney Betrag = 0;
    int SollHaben = 0;
    CString Gegenkonto;
    CString Belegnr;
    CDatum Datum;
    int Periode = 0;
    CString Text;
    int m_nReserve1 = 0;
    int m_nReserve2 = 0;
};
