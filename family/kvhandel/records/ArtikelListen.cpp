/*
 * Builds the SELECT statements of the article lists as strings, which the caller has to run. The
 * records passed in are asked only for their table names, so the rows they hold play no part. Open
 * quantities are worked out inside the statements by joining the goods history. Only the deletion
 * of invoice lines acts on the database itself.
 */
#include "family/kvhandel/records/ArtikelListen.h"

#include "core/Escape.h"
#include "family/kvhandel/records/ALR.h"
#include "family/kvimmoass/records/Adresse.h"

namespace
{
// Goods-history types the statements look for: ordered, received, delivered order line.
constexpr int kBestellung = ALR_BESTELLUNG;
constexpr int kKreditor = ALR_KREDITOR;
} // namespace

namespace ArtikelListe
{
std::string NachReferenz(COldArtikel& artikel, const std::string& prefix)
{
    // The doubled percent sign leaves one wildcard behind the escaped prefix: AB gives LIKE 'AB%',
    // and an empty prefix matches every reference that is not NULL.
    return Format("SELECT * FROM %s WHERE Referenz1 LIKE '%s%%' ORDER BY Referenz1", artikel.GetFullTableName(),
                  EscapeLike(prefix).c_str());
}

std::string Bestellt(CWare& ware, const std::string& prefix)
{
    const char* geschichte = ware.m_Geschichte.GetFullTableName();
    // An item counts when it has an order link and the join finds no received link. SUM(1) adds up
    // the joined rows of a reference: three items with one order link each, one of them received,
    // give 2.
    return Format("SELECT W.*, SUM(1) AS Bestellt FROM %s W LEFT JOIN %s WGB ON WGB.ALRType=%d AND "
                  "WGB.IDWare=W.ID LEFT JOIN %s WGK ON WGK.ALRType=%d AND WGK.IDWare=W.ID WHERE W.Referenz1 "
                  "LIKE '%s%%' AND WGB.ID AND WGK.ID IS NULL GROUP BY W.Referenz1 ORDER BY W.Referenz1",
                  ware.GetFullTableName(), geschichte, kBestellung, geschichte, kKreditor,
                  EscapeLike(prefix).c_str());
}

std::string AuftragOffen(CAuftrag& auftrag, CAuftragsPos& positionen, CWare& ware, int idAdr,
                         const std::string& prefix)
{
    // Each item of the line's reference adds 1 only if it has a delivery link to this very line,
    // so a quantity of 5 with two such items leaves 3. A reference without items keeps its full
    // quantity open. The test against 0 also keeps lines with more delivered than ordered.
    return Format("SELECT AP.*, A.Nummer AS Auftragsnummer, A.Datum AS AuftragsDatum, AP.Menge - "
                  "SUM(IF(WGAP.ID, 1, 0)) AS Offen FROM %s A LEFT JOIN %s AP ON AP.IDAuftrag=A.ID LEFT JOIN "
                  "%s W ON W.Referenz1=AP.Referenz1 LEFT JOIN %s WGAP ON WGAP.ALRType=%d AND "
                  "WGAP.IDParent=AP.ID AND WGAP.IDWare=W.ID WHERE A.IDAdr=%d AND AP.Referenz1 LIKE '%s%%' "
                  "GROUP BY AP.ID HAVING Offen!=0 ORDER BY AP.Referenz1",
                  auftrag.GetFullTableName(), positionen.GetFullTableName(), ware.GetFullTableName(),
                  ware.m_Geschichte.GetFullTableName(), int(WG_AUFTRAGSPOSITION), idAdr, EscapeLike(prefix).c_str());
}

std::string AuftraegeOffen(CAuftrag& auftrag, CAuftragsPos& positionen, CWare& ware, const std::string& prefix)
{
    // Needed only for the name of the address table.
    CAdresse adressen;
    return Format("SELECT AP.*, K.Suchbegriff, A.Nummer AS Auftragsnummer, A.Datum AS AuftragsDatum, AP.Menge "
                  "- SUM(IF(WGAP.ID, 1, 0)) AS Offen FROM %s A LEFT JOIN %s K ON K.ID=A.IDAdr LEFT JOIN %s "
                  "AP ON AP.IDAuftrag=A.ID LEFT JOIN %s W ON W.Referenz1=AP.Referenz1 LEFT JOIN %s WGAP ON "
                  "WGAP.ALRType=%d AND WGAP.IDParent=AP.ID AND WGAP.IDWare=W.ID WHERE AP.Referenz1 LIKE "
                  "'%s%%' GROUP BY A.ID, AP.ID HAVING Offen!=0 ORDER BY AP.Referenz1",
                  auftrag.GetFullTableName(), adressen.GetFullTableName(), positionen.GetFullTableName(),
                  ware.GetFullTableName(), ware.m_Geschichte.GetFullTableName(), int(WG_AUFTRAGSPOSITION),
                  EscapeLike(prefix).c_str());
}

std::string Eigenschaften(CArtikelEigenschaft& eigenschaft, unsigned idArtikel)
{
    return Format("SELECT * FROM %s WHERE IDArtikel=%u ORDER BY Text", eigenschaft.GetFullTableName(), idArtikel);
}

std::string EigenschaftenAuswahl(CArtikelEigenschaftAuswahl& auswahl, CArtikelEigenschaft& eigenschaft,
                                 unsigned idArtikel)
{
    // The article is matched in the join, not in WHERE, so that texts it lacks survive with an
    // empty E and can be picked out. Grouping shows a text stored twice once.
    return Format("SELECT A.* FROM %s A LEFT JOIN %s E ON E.Text=A.Text AND E.IDArtikel=%u WHERE E.ID IS NULL "
                  "GROUP BY A.Text ORDER BY A.Text",
                  auswahl.GetFullTableName(), eigenschaft.GetFullTableName(), idArtikel);
}

std::string Auswahl(COldArtikel& artikel)
{
    return Format("SELECT * FROM %s ORDER BY Bezeichnung", artikel.GetFullTableName());
}

std::string Rechnungen(CRechnungY& rechnung, int idAdr)
{
    return Format("SELECT * FROM %s WHERE IDAdr=%d ORDER BY Rechnungsnummer DESC", rechnung.GetFullTableName(),
                  idAdr);
}

std::string Rechnungspositionen(CRechnungsposition& position, int idRechnung)
{
    // Preis is computed for each line and not stored: 3 pieces at 12.50 give 37.50.
    return Format("SELECT *, Menge * Einzelpreis AS Preis FROM %s WHERE IDRechnung=%d ORDER BY ID",
                  position.GetFullTableName(), idRechnung);
}

bool RechnungspositionenLoeschen(unsigned idRechnung)
{
    CRechnungsposition positionen;
    return positionen.Delete(Format("IDRechnung=%u", idRechnung).c_str()) != 0;
}
} // namespace ArtikelListe
