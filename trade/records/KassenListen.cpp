/*
 * Builds the till's SELECT statements as text and runs none of them; the records passed in only
 * supply their table names. Lines are tied to their receipt by IDParent, and the server computes
 * the amounts from quantities and prices. Statistik puts its statement together piece by piece for
 * the chosen view, then fills in the placeholders in one final Format call.
 */
#include "trade/records/KassenListen.h"

#include "core/Escape.h"

namespace kasse
{
std::string BelegListe(CKassenbeleg& beleg, CKassenposition& position)
{
    // The left join keeps receipts without lines; their Summe is NULL.
    return Format("SELECT B.*, ROUND(SUM(P.Menge * P.VK), 2) AS Summe FROM %s B LEFT JOIN %s P ON "
                  "B.ID=P.IDParent GROUP BY B.ID ORDER BY B.DatumZeit DESC",
                  beleg.GetFullTableName(), position.GetFullTableName());
}

std::string PositionenListe(CKassenposition& position, unsigned idBeleg)
{
    return Format("SELECT *, ROUND(Menge * VK, 2) AS Preis FROM %s WHERE IDParent=%u ORDER BY ID",
                  position.GetFullTableName(), idBeleg);
}

std::string ArtikelListe(CKassenartikel& artikel)
{
    return Format("SELECT * FROM %s ORDER BY Bezeichnung1", artikel.GetFullTableName());
}

std::string Statistik(CKassenbeleg& beleg, CKassenposition& position, Ansicht ansicht, Zeitraum zeitraum,
                      long tag)
{
    // The article view reads tag and ignores zeitraum; the period view does the reverse.
    const bool artikel = ansicht == Ansicht::Artikel;
    // The purchase prices are net: the cost of goods adds the VAT of the receipt's year.
    const std::string faktor = Format("IF(YEAR(B.DatumZeit) < 2007, %.4f, %.4f)", 1 + MwStProzent(2006) / 100,
                                      1 + MwStProzent(2007) / 100);
    // This piece becomes part of the later format text, so it must hold no percent sign; faktor is
    // already expanded to plain numbers.
    const std::string ek = "P.EK * " + faktor;
    // The text is formatted once more below: a percent sign for the server is written twice.
    std::string sql = "SELECT B.*, COUNT(DISTINCT B.ID) AS Kunden, "
                      "ROUND(ROUND(SUM(P.Menge * P.VK), 2) / COUNT(DISTINCT B.ID), 2) AS UpK, ";
    // The join repeats a receipt for each of its lines, hence the DISTINCT: two receipts of three
    // lines give six rows but two customers.
    if (artikel)
        sql += "SUM(P.Menge) / COUNT(DISTINCT B.ID) AS MpK, ";
    sql += "DATE_FORMAT(B.DatumZeit, '%%Y-%%m-%%d') AS Datum, ";
    if (artikel)
        sql += "P.Bezeichnung1, ";
    // With takings of 150 and a cost of goods of 100, Rohertrag is 50 and Aufschlag 50 percent,
    // measured on the cost and not on the takings.
    sql += "ROUND(SUM(P.Menge * P.VK), 2) AS Einnahmen, ROUND(SUM(P.Menge * " + ek +
           "), 2) AS Wareneinsatz, ROUND(SUM(P.Menge * (P.VK - " + ek +
           ")), 2) AS Rohertrag, ROUND(100 * SUM(P.Menge * (P.VK - " + ek + ")) / SUM(P.Menge * " + ek +
           "), 2) AS Aufschlag, ";
    // Quantities of different units cannot be added across articles, so the period view sums the
    // Kg lines and counts others as 0.
    if (artikel)
        sql += "SUM(P.Menge) AS Menge, P.ME ";
    else
        sql += "CONCAT(ROUND(SUM(IF(P.ME='Kg', P.Menge, 0)), 2), ' Kg') AS Menge ";
    sql += "FROM %s B LEFT JOIN %s P ON B.ID=P.IDParent ";
    if (artikel)
    {
        sql += "WHERE DATE_FORMAT(B.DatumZeit, '%%Y%%m%%d')=%ld GROUP BY P.Bezeichnung1 ORDER BY "
               "P.Bezeichnung1";
        return Format(sql.c_str(), beleg.GetFullTableName(), position.GetFullTableName(), tag);
    }
    // Months are grouped with their year, or March of two years would fall into one row.
    const char* gruppe = zeitraum == Zeitraum::Jahr    ? "YEAR(B.DatumZeit)"
                         : zeitraum == Zeitraum::Monat ? "YEAR(B.DatumZeit), MONTH(B.DatumZeit)"
                                                       : "Datum";
    sql += "GROUP BY %s ORDER BY Datum DESC";
    return Format(sql.c_str(), beleg.GetFullTableName(), position.GetFullTableName(), gruppe);
}
} // namespace kasse
