#include "fibu/KontoauszugDaten.h"

#include "core/Escape.h"

namespace
{
const char* const kSortierungen[] = {"Datum", "Gegenkonto", "Bezeichnung", "Text",   "Belegnr",
                                     "soll",  "haben",      "Auszug",      "Periode"};

// The postings are read through the account's key (Konto, Datum), in its order, also for the
// bank's account: it holds a tenth of all postings, and the server's estimate would then read
// the whole table and sort it.
std::string periodeBedingung(const KontoauszugAuswahl& a)
{
    return a.nurPeriode ? Format(" AND Periode>=%d AND Periode<=%d ", a.von, a.bis) : std::string();
}
} // namespace

CString KontoauszugSortierung(const CString& name)
{
    for (const char* s : kSortierungen)
        if (name == s)
            return name;
    return "Datum";
}

bool KontoauszugMitKassenstand(const KontoauszugAuswahl& a)
{
    std::string prefix = a.konto.str().substr(0, 2);
    return (prefix == "10" || prefix == "12") && !a.absteigend &&
           KontoauszugSortierung(a.sortierung) == "Datum";
}

std::string KontoauszugListQuery(const KontoauszugAuswahl& a, const char* buchungen, const char* konten)
{
    // The counter account's name by a subquery, not a join: the list's count and keys then read
    // the account's key alone (a join needs each posting's row for its counter account), and an
    // account number kept twice does not list a posting twice.
    std::string sql =
        Format("SELECT B.*, IF(SollHaben,0.00,Betrag) AS soll, IF(SollHaben,Betrag,0.00) AS haben, "
               "(SELECT K.Bezeichnung FROM %s K WHERE K.Konto=B.Gegenkonto ORDER BY K.ID LIMIT 1) AS Bezeichnung "
               "FROM %s B FORCE INDEX (Konto_Datum_Betrag) WHERE B.Konto='%s' %s",
               konten, buchungen, Escape(a.konto.str()).c_str(), periodeBedingung(a).c_str());
    sql += " AND Betrag!=0 ORDER BY " + KontoauszugSortierung(a.sortierung).str();
    if (a.absteigend)
        sql += " DESC";
    return sql + (a.absteigend ? ", B.ID DESC" : ", B.ID");
}

std::string KontoauszugSummenQuery(const KontoauszugAuswahl& a, const char* buchungen)
{
    return Format("SELECT SUM(IF(SollHaben,0,ROUND(Betrag*100))), SUM(IF(SollHaben,ROUND(Betrag*100),0)) FROM %s "
                  "FORCE INDEX (Konto_Datum_Betrag) WHERE Konto='%s' %s AND Betrag!=0",
                  buchungen, Escape(a.konto.str()).c_str(), periodeBedingung(a).c_str());
}

std::string KontoauszugStandVorQuery(const KontoauszugAuswahl& a, const char* buchungen, const std::string& datum,
                                     unsigned id)
{
    const std::string d = Escape(datum);
    return Format("SELECT SUM(IF(SollHaben,-1,1)*ROUND(Betrag*100)) FROM %s FORCE INDEX (Konto_Datum_Betrag) "
                  "WHERE Konto='%s' %s AND Betrag!=0 AND (Datum<'%s' OR (Datum='%s' AND ID<%u))",
                  buchungen, Escape(a.konto.str()).c_str(), periodeBedingung(a).c_str(), d.c_str(), d.c_str(), id);
}

std::string KontoauszugBetraegeQuery(const KontoauszugAuswahl& a, const char* buchungen, const std::string& datum,
                                     unsigned id, int zeilen)
{
    const std::string d = Escape(datum);
    return Format("SELECT ID, SollHaben, Betrag FROM %s FORCE INDEX (Konto_Datum_Betrag) WHERE Konto='%s' %s AND "
                  "Betrag!=0 AND (Datum>'%s' OR (Datum='%s' AND ID>=%u)) ORDER BY Datum, ID LIMIT %d",
                  buchungen, Escape(a.konto.str()).c_str(), periodeBedingung(a).c_str(), d.c_str(), d.c_str(), id,
                  zeilen);
}

std::string KontoauszugHtmlQuery(const KontoauszugAuswahl& a, const char* buchungen, const char* konten)
{
    return Format(
        "SELECT B.*, IF(SollHaben,0.00,Betrag) AS Soll, IF(SollHaben,Betrag,0.00) AS Haben, "
        "K.Bezeichnung FROM %s B FORCE INDEX (Konto_Datum_Betrag) LEFT JOIN %s K ON K.Konto=B.Gegenkonto WHERE B.Konto='%s' %s ORDER BY "
        "%s, B.ID",
        buchungen, konten, Escape(a.konto.str()).c_str(), periodeBedingung(a).c_str(),
        KontoauszugSortierung(a.sortierung).GetString());
}
