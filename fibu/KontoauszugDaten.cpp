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
    std::string sql =
        Format("SELECT B.*, IF(SollHaben,0.00,Betrag) AS soll, IF(SollHaben,Betrag,0.00) AS haben, "
               "K.Bezeichnung FROM %s B FORCE INDEX (Konto_Datum_Betrag) LEFT JOIN %s K ON K.Konto=B.Gegenkonto WHERE B.Konto='%s' %s",
               buchungen, konten, Escape(a.konto.str()).c_str(), periodeBedingung(a).c_str());
    sql += " AND Betrag!=0 ORDER BY " + KontoauszugSortierung(a.sortierung).str();
    if (a.absteigend)
        sql += " DESC";
    return sql + (a.absteigend ? ", B.ID DESC" : ", B.ID");
}

std::string KontoauszugBetraegeQuery(const KontoauszugAuswahl& a, const char* buchungen)
{
    return Format("SELECT ID, SollHaben, Betrag FROM %s FORCE INDEX (Konto_Datum_Betrag) WHERE Konto='%s' %s AND Betrag!=0 ORDER BY Datum, ID",
                  buchungen, Escape(a.konto.str()).c_str(), periodeBedingung(a).c_str());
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
