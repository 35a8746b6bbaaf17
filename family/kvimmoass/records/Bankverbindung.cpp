/*
 * Binds the columns of the table bankverbindung to the members and answers questions about bank
 * connections. Both payout look-ups end in loadFirst, which loads the row into this record, so a
 * call replaces what it held before. The list query instead returns an open result and leaves the
 * members as they are.
 */
#include "family/kvimmoass/records/Bankverbindung.h"
#include "core/Escape.h"
#include "core/RowReading.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/records/Person.h"

CBankverbindung::CBankverbindung()
{
    m_strTable = "bankverbindung";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Konto", &Konto, 'S', 10, 0, 1);
    m_Felder.Add("Bank", &Bank, 'S', 100);
    m_Felder.Add("Kontonummer", &Kontonummer, 'S', 20);
    m_Felder.Add("Bankleitzahl", &Bankleitzahl, 'S', 20);
    m_Felder.Add("Kontoinhaber", &Kontoinhaber, 'S', 100);
    m_Felder.Add("Auszahlungskonto", &Auszahlungskonto, 'i', 1, 0, 1);
    m_Felder.Add("IBAN", &IBAN, 'S', 34);
    m_Felder.Add("BIC", &BIC, 'S', 11);
    m_Felder.Add("Einzugserm", &Einzugserm, 'D', 10);
    m_Felder.Add("Fibukonto", &Fibukonto, 'S', 10);
}

std::string CBankverbindung::Getstring() const
{
    std::string kennung;
    // An IBAN that is blank after trimming counts as missing. A BIC is shown only beside an IBAN,
    // never with the older account number.
    if (!Trim(IBAN).empty())
        kennung = kvwording::Join({"IBAN " + Trim(IBAN), Trim(BIC).empty() ? "" : "BIC " + Trim(BIC)}, ", ");
    else
        kennung = kvwording::Join({Trim(Kontonummer).empty() ? "" : "Kto. " + Trim(Kontonummer),
                                   Trim(Bankleitzahl).empty() ? "" : "BLZ " + Trim(Bankleitzahl)},
                                  ", ");
    return kvwording::Join({Trim(Bank), kennung}, ", ");
}

// The condition enters the statement unchanged, so callers escape their texts first. Of several
// matching rows the one with the lowest ID wins.
unsigned CBankverbindung::loadFirst(const std::string& condition)
{
    return LoadFirstRow(*this, Format("SELECT * FROM %s WHERE %s ORDER BY ID LIMIT 1", GetFullTableName(), condition.c_str()));
}

unsigned CBankverbindung::GetAuszahlungskonto(const std::string& konto)
{
    // Without this check an empty account would match the flagged rows whose Konto is empty and
    // load an unrelated connection.
    if (Trim(konto).empty())
    {
        Blank();
        return 0;
    }
    return loadFirst("Auszahlungskonto<>0 AND Konto='" + Escape(konto) + "'");
}

unsigned CBankverbindung::GetAuszahlungskonto(int idAdr)
{
    if (!idAdr)
    {
        Blank();
        return 0;
    }
    return loadFirst(Format("Auszahlungskonto<>0 AND IDAdr=%d", idAdr));
}

MYSQL_RES* CBankverbindung::ListeAbfrage(int idAdr)
{
    // Needed only for its table name. The left join keeps connections without a matching account,
    // and GROUP BY returns a connection once even if several account rows match it.
    CKonto konto;
    return NewQuery("SELECT B.* FROM %s B LEFT JOIN %s K ON B.Konto=K.Konto WHERE B.IDAdr=%d OR "
                    "K.IDAdr=%d GROUP BY B.ID ORDER BY B.Konto",
                    GetFullTableName(), konto.GetFullTableName(), idAdr, idAdr);
}
