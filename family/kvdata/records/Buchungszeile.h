#pragma once
// A booking line as entered: it carries the postings (CBuchung rows) whose IDParent is its ID.

#include "core/Zeit.h"
#include "family/kvdata/records/Buchung.h"

class CBuchungszeile : public CBuchung
{
  public:
    CBuchungszeile();

    // Removes the loaded line and exactly its postings, with undo data; 0 when refused.
    int DeleteComplete();
    // Sets every line's period to the month of its date.
    int CorrectPeriode();
    // The account without a tax key in front ("408400" -> "8400").
    CString GetKontoOhneSchluessel() const;
    // The amount as seen from the counter account: negative for a credit to it.
    CMoney GetBetragMitVorzeichen() const;

    CDatum EingabeDatum;
    CZeit EingabeZeit;
    int IDBankkonto = 0;
    // The postings DeleteComplete removed, for their undo data: undo both together with
    // CTabelle::UndoChanges({&line, &line.m_Buchungen}).
    CBuchung m_Buchungen;
};

// An account text as it may be booked: the bare account and its one-digit tax key (0: none).
struct KontoMitSchluessel
{
    bool valid = false;
    CString konto;
    int schluessel = 0;
};
// Accepts 4 and 5 characters as they stand and the keyed form: key 1..9, "0", four digits.
KontoMitSchluessel ParseKontoMitSchluessel(const CString& text);
// Net part of a gross amount at that rate, rounded half away from zero to cents.
double NettoAusBrutto(double brutto, double prozent);
