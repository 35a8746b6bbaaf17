/*
 * Binds the members of the trade records to the columns of their tables by registering name,
 * member address, type letter and size in m_Felder. A derived record depends on its base
 * constructor running first: that one registers the shared columns, then the derived one replaces
 * the table name and adds its own. Order positions, invoice positions and stock items therefore
 * hold their own copy of the article columns instead of only pointing at an article.
 */
#include "family/kvhandel/records/Artikel.h"

CHersteller::CHersteller()
{
    m_strTable = "hersteller";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Hersteller", &Hersteller, 'S', 50, 0, 1);
    m_Felder.Add("HKurz", &HKurz, 'S', 10, 0, 1);
    m_Felder.Add("Waehrung", &Waehrung, 'S', 3, 0, 1);
    // Eight decimals, where prices have two, since this is a factor and not an amount.
    m_Felder.Add("Waehrungsfaktor", &Waehrungsfaktor, 'm', 12, 8, 1);
}

CArtikelEigenschaftAuswahl::CArtikelEigenschaftAuswahl()
{
    m_strTable = "artikeleigenschaftauswahl";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Text", &Text, 'S', 100, 0, 1);
}

CArtikelEigenschaft::CArtikelEigenschaft()
{
    m_strTable = "artikeleigenschaft";
    // ID and Text come from the base; the general parent reference is stored here as IDArtikel.
    m_Felder.Add("IDArtikel", &IDParent, 'i', 0);
}

CMehrwertsteuersatz::CMehrwertsteuersatz()
{
    m_strTable = "mehrwertsteuersatz";
    m_Felder.Add("ID", &ID, 'i', 0);
    // A rate in percent: two places before the point would only hold rates below 1.
    m_Felder.Add("Prozent", &Prozent, 'm', 5, 2, 1);
}

COldArtikel::COldArtikel()
{
    m_strTable = "artikel";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Bezeichnung", &Bezeichnung, 'S', 200);
    m_Felder.Add("Text", &Text, 'S', 0);
    m_Felder.Add("Merkmal1", &Merkmal1, 'S', 50, 0, 1);
    m_Felder.Add("Merkmal2", &Merkmal2, 'S', 50, 0, 1);
    m_Felder.Add("Merkmal3", &Merkmal3, 'S', 50, 0, 1);
    m_Felder.Add("Merkmal4", &Merkmal4, 'S', 50, 0, 1);
    m_Felder.Add("Merkmal5", &Merkmal5, 'S', 50, 0, 1);
    m_Felder.Add("Merkmal6", &Merkmal6, 'S', 50, 0, 1);
    m_Felder.Add("Referenz1", &Referenz1, 'S', 20, 0, 1);
    m_Felder.Add("EkFremd", &EkFremd, 'm', 12, 2, 1);
    m_Felder.Add("Einzelpreis", &Einzelpreis, 'm', 10, 2, 1);
    m_Felder.Add("Merkmal1Zusatz", &Merkmal1Zusatz, 'S', 50);
    m_Felder.Add("Merkmal2Zusatz", &Merkmal2Zusatz, 'S', 50);
    m_Felder.Add("Merkmal3Zusatz", &Merkmal3Zusatz, 'S', 50);
    m_Felder.Add("Merkmal4Zusatz", &Merkmal4Zusatz, 'S', 50);
    m_Felder.Add("Merkmal5Zusatz", &Merkmal5Zusatz, 'S', 50);
    m_Felder.Add("Merkmal6Zusatz", &Merkmal6Zusatz, 'S', 50);
    m_Felder.Add("EvPreis", &EvPreis, 'm', 10, 2, 1);
    m_Felder.Add("MengenEinheit", &MengenEinheit, 'S', 50);
    m_Felder.Add("Erloeskonto", &Erloeskonto, 'S', 7, 0, 1);
    m_Felder.Add("Service", &Service, 'i', 1, 0, 1);
}

CAuftragsPos::CAuftragsPos()
{
    // Replaces "artikel", set by the base constructor; without this line the positions would use
    // the article table.
    m_strTable = "auftragsposition";
    m_Felder.Add("Menge", &Menge, 'm', 12, 6);
    // CALR::Pdf selects an order's positions by this column.
    m_Felder.Add("IDAuftrag", &IDParent, 'i', 10, 0, 1);
}

CRechnungsposition::CRechnungsposition()
{
    m_strTable = "rechnungspositionen";
    m_Felder.Add("Menge", &Menge, 'm', 12, 6);
    m_Felder.Add("IDRechnung", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("IDArtikel", &IDArtikel, 'i', 10, 0, 1);
    m_Felder.Add("IDBuchungszeile", &IDBuchungszeile, 'i', 10, 0, 1);
}

// IDParent alone does not identify a document, because ALRType says which kind it belongs to; the
// printout joins on both.
CWarengeschichte::CWarengeschichte()
{
    m_strTable = "warengeschichte";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("ALRType", &ALRType, 'i', 2, 0, 1);
    m_Felder.Add("IDParent", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("IDWare", &IDWare, 'i', 10, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 10, 0, 1);
    m_Felder.Add("Zeit", &Zeit, 'Z', 10, 0, 1);
}

// There is no quantity column: one row is one item, and the printout gets quantities by counting
// rows.
CWare::CWare()
{
    m_strTable = "waren";
    m_Felder.Add("Lager", &Lager, 'i', 1, 0, 1);
    m_Felder.Add("Einkaufspreis", &Einkaufspreis, 'm', 12, 2, 1);
    m_Felder.Add("WarenEingang", &WarenEingang, 'D', 10, 0, 1);
    m_Felder.Add("Seriennummer", &Seriennummer, 'S', 50, 0, 1);
}
