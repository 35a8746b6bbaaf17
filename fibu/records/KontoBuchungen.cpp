/*
 * Totals and lists postings and deletes a booked line as a whole. A posting carries one amount and
 * the flag SollHaben, set for a credit; the statements split this into the columns Soll and Haben.
 * KontoSollHaben runs its query itself, while the two Abfrage functions return text for the caller
 * to run. Deleting goes through IDParent, the key that ties a line's postings together.
 */
#include "fibu/records/KontoBuchungen.h"

#include "core/Escape.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Konto.h"

KontoSummen KontoSollHaben(CBuchung& via, const std::string& konto)
{
    KontoSummen summen;
    MYSQL_RES* res =
        via.NewQuery("SELECT SUM(IF(SollHaben, 0, Betrag)) AS Soll, SUM(IF(SollHaben, Betrag, 0)) "
                     "AS Haben FROM %s WHERE Konto ='%s'",
                     via.GetFullTableName(), Escape(konto).c_str());
    if (MYSQL_ROW row = via.FetchRow(res))
    {
        summen.soll = via.GetMoneyField(row, "Soll");
        summen.haben = via.GetMoneyField(row, "Haben");
    }
    via.FreeResult(res);
    return summen;
}

std::string KontoBuchungenAbfrage(const std::string& konto, const std::string& order)
{
    // Every posting of the account is listed, so the rows add up to the totals; a missing
    // counter account only leaves its name empty.
    CBuchung buchungen;
    CKonto konten;
    return Format(
        "SELECT B.*, IF(SollHaben,0.00,Betrag) AS Soll, IF(SollHaben,Betrag,0.00) AS Haben, "
        "K.Bezeichnung FROM %s B LEFT JOIN %s K ON K.Konto=B.Gegenkonto WHERE B.Konto='%s' ORDER BY %s",
        buchungen.GetFullTableName(), konten.GetFullTableName(), Escape(konto).c_str(), order.c_str());
}

bool BuchungMitZeileLoeschen(CBuchung& buchung, CBuchungszeile& zeile, unsigned id)
{
    buchung.Seek(int(id));
    const unsigned zeileID = buchung.IDParent;
    if (buchung.ID != id || zeileID == 0)
        return false;
    zeile.Seek(int(zeileID));
    if (zeile.ID == zeileID)
        zeile.Delete("");
    buchung.Delete(Format("IDParent=%u", zeileID).c_str());
    return true;
}

std::string KontenSummenAbfrage()
{
    CBuchung buchungen;
    CKonto konten;
    // Differenz is debits minus credits: 500 against 200 gives 300, and 200 against 500 gives
    // -300.
    return Format("SELECT B.ID, SUM(IF(!B.SollHaben,B.Betrag,0)) AS Soll, SUM(IF(B.SollHaben,B.Betrag,0)) AS "
                  "Haben, SUM(IF(!B.SollHaben,B.Betrag,-B.Betrag)) AS Differenz, K.Konto, K.Bezeichnung, "
                  "K.Art FROM %s B LEFT JOIN %s K ON B.Konto=K.Konto GROUP BY CONCAT(K.Art,K.Konto) ORDER "
                  "BY K.Art, K.Konto",
                  buchungen.GetFullTableName(), konten.GetFullTableName());
}
