#include "fibu/KontoauszugDaten.h"

#include "core/Escape.h"

namespace
{
const char* const kSortierungen[] = {"Datum", "Gegenkonto", "Bezeichnung", "Text", "Belegnr",
                                     "soll",  "haben",      "Auszug",      "Periode"};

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
    return (prefix == "10" || prefix == "12") && !a.absteigend && KontoauszugSortierung(a.sortierung) == "Datum";
}

std::string KontoauszugListQuery(const KontoauszugAuswahl& a, const char* buchungen, const char* konten)
{
    // Window functions, not user variables: the server promises the order of the running sum.
    // The sums come with every row, so one statement reads list and sums.
    const char* kassenstand = KontoauszugMitKassenstand(a)
                                  ? "SUM(IF(B.SollHaben,-B.Betrag,B.Betrag)) OVER (ORDER BY B.Datum, B.ID) AS "
                                    "Kassenstand, "
                                  : "";
    std::string sql = Format("SELECT B.*, IF(SollHaben,0.00,Betrag) AS soll, IF(SollHaben,Betrag,0.00) AS haben, "
                             "SUM(IF(B.SollHaben,0,B.Betrag)) OVER () AS Sollsumme, SUM(IF(B.SollHaben,B.Betrag,0)) "
                             "OVER () AS Habensumme, %sK.Bezeichnung FROM %s B LEFT JOIN %s K ON K.Konto=B.Gegenkonto "
                             "WHERE B.Konto='%s' %s",
                             kassenstand, buchungen, konten, Escape(a.konto.str()).c_str(),
                             periodeBedingung(a).c_str());
    sql += " AND Betrag!=0 ORDER BY " + KontoauszugSortierung(a.sortierung).str();
    if (a.absteigend)
        sql += " DESC";
    return sql + (a.absteigend ? ", B.ID DESC" : ", B.ID");
}

std::string KontoauszugHtmlQuery(const KontoauszugAuswahl& a, const char* buchungen, const char* konten)
{
    return Format("SELECT B.*, IF(SollHaben,0.00,Betrag) AS Soll, IF(SollHaben,Betrag,0.00) AS Haben, "
                  "K.Bezeichnung FROM %s B LEFT JOIN %s K ON K.Konto=B.Gegenkonto WHERE B.Konto='%s' %s ORDER BY "
                  "%s, B.ID",
                  buchungen, konten, Escape(a.konto.str()).c_str(), periodeBedingung(a).c_str(),
                  KontoauszugSortierung(a.sortierung).GetString());
}
