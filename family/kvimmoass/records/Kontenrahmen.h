#pragma once
// The chart of accounts of the open data set as the chart editor changes it: accounts are
// added and changed through the account record, so its undo list holds every change.

#include "core/Ergebnis.h"
#include "family/kvimmoass/records/Konto.h"

class CKontenrahmen
{
  public:
    // Inserts the record as a new account; 0 when its number is empty, not 4 or 5
    // characters, or taken.
    int addKonto(CKonto& konto);
    // Stores the record in place of the account numbered alt (the number may change); 0 when
    // there is no such account or the new number belongs to another one.
    int changeKonto(const CString& alt, CKonto& konto);
    // The ID of the account of that number, 0 when none.
    unsigned findKonto(const CString& konto);
    // The row of a result that holds the account of that number; -1 when none. The result
    // is left at its start.
    int GetRowByKonto(MYSQL_RES* res, const CString& konto);
    // The same over the rows a list shows (null: none).
    int GetRowByKonto(const CErgebnis* rows, const CString& konto)
    {
        return GetRowByKonto(rows ? rows->Satz() : nullptr, konto);
    }
};
