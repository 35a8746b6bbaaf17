#include "core/Escape.h"
#include "core/Money.h"
#include "core/RowReading.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/records/KontoSummen.h"

unsigned CKonto::FindKonto(const CString& konto)
{
    KontoMitSchluessel k = ParseKontoMitSchluessel(konto);
    std::string bare = Escape((k.valid ? k.konto : konto).str());
    // A number not found leaves the record blank, not holding the account found before.
    return LoadFirstRow(*this, Format("SELECT * FROM %s WHERE Konto='%s' ORDER BY ID LIMIT 1", GetFullTableName(),
                                      bare.c_str()));
}

unsigned CKonto::GetByKonto(const CString& konto)
{
    return FindKonto(konto);
}

CString CKonto::GetBezeichnung()
{
    return Bezeichnung;
}

CString CKonto::GetBezeichnung(const CString& konto)
{
    CKonto other;
    return other.FindKonto(konto) ? other.Bezeichnung : CString();
}

std::string KontoSummeQuery(const char* amount, const std::string& buchungen, const CString& konto, int von,
                            int bis, bool ohneEB)
{
    // Through the account's key even for the bank's account, which holds a tenth of all postings
    // and so tempts the server into reading the whole table.
    std::string sql = Format("SELECT SUM(%s) AS Summe FROM %s FORCE INDEX (Konto_Datum_Betrag) WHERE Konto='", amount, buchungen.c_str()) +
                      Escape(konto.str()) + "'";
    if (von || bis)
        sql += Format(" AND Periode>=%d AND Periode<=%d", von, bis);
    if (ohneEB)
        sql += " AND Gegenkonto NOT LIKE '900%'";
    return sql;
}

CMoney CKonto::postingSum(const char* amount, int von, int bis, bool ohneEB)
{
    MYSQL_RES* res = Query(KontoSummeQuery(amount, m_Buchung.GetFullTableName(), Konto, von, bis, ohneEB).c_str());
    CMoney sum = GetMoneyField(FetchRow(res), "Summe");
    FreeResult(res);
    return sum;
}

CMoney CKonto::GetSoll(int von, int bis, bool ohneEB)
{
    return postingSum("IF(SollHaben=0,Betrag,0)", von, bis, ohneEB);
}

CMoney CKonto::GetHaben(int von, int bis, bool ohneEB)
{
    return postingSum("IF(SollHaben=0,0,Betrag)", von, bis, ohneEB);
}

CMoney CKonto::GetSaldo(int von, int bis, bool ohneEB)
{
    // One read of the account's postings, not one for each side; rounded to cents.
    return CMoney::RoundCents(postingSum(kKontoSaldoBetrag, von, bis, ohneEB).value);
}

CString CKonto::GetKontoMitSteuerschluessel()
{
    if (ASchluessel.size() == 1 && ASchluessel[0] >= '1' && ASchluessel[0] <= '9')
        return CString((ASchluessel + "0").c_str()) + Konto;
    return Konto;
}
