#include "family/kvdata/records/Buchung.h"

CBuchung::CBuchung()
{
    m_strTable = "buchung";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDParent", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("Konto", &Konto, 's', 10, 0, 1);
    m_Felder.Add("Auszug", &Auszug, 's', 3, 0, 1);
    m_Felder.Add("Betrag", &Betrag, 'm', 12, 2, 1);
    m_Felder.Add("SollHaben", &SollHaben, 'i', 1, 0, 1);
    m_Felder.Add("Gegenkonto", &Gegenkonto, 's', 10, 0, 1);
    m_Felder.Add("Belegnr", &Belegnr, 's', 50, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 10, 0, 1);
    m_Felder.Add("Periode", &Periode, 'i', 2, 0, 1);
    m_Felder.Add("Text", &Text, 's', 100);
    // An account's postings in date order: the account statement, its running balance and the
    // balances read one account's rows only, in the key's order. The key holds what the sums
    // and the running balance read, so they never fetch the rows: a bank account can hold a good
    // share of all postings. (An older database keeps its narrower Konto_Datum beside it.)
    AddIndex("Konto_Datum_Betrag", "Konto,Datum,ID,SollHaben,Betrag,Periode");
}
