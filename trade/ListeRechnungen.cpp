/*
 * Two lists built on one pattern: Init sets up the columns, and LoadData binds the list's own
 * record, sets the query for one parent ID and lets CMyList fetch the rows. When an invoice is
 * deleted, the WhenDeleteObject hook takes its lines along by invoice ID.
 */
#include "trade/ListeRechnungen.h"

#include "family/kvhandel/records/ArtikelListen.h"

// CListeRechnungen

CListeRechnungen::~CListeRechnungen()
{
    ReleaseResult();
}

void CListeRechnungen::Init()
{
    SetTabelle(m_Rechnung);
    AddColumn("Rechnungsnummer", 120, "Rechnungsnummer", 1, 0);
    AddColumn("Datum", 70, "Datum", 0, 2);
}

void CListeRechnungen::LoadData(int idAdr)
{
    SetTabelle(m_Rechnung);
    SetQuery(ArtikelListe::Rechnungen(m_Rechnung, idAdr));
    CMyList::LoadData();
}

bool CListeRechnungen::WhenDeleteObject(UINT idRechnung)
{
    ArtikelListe::RechnungspositionenLoeschen(idRechnung);
    return true;
}

// CListeRechnungspositionen

CListeRechnungspositionen::~CListeRechnungspositionen()
{
    ReleaseResult();
}

void CListeRechnungspositionen::Init()
{
    SetTabelle(m_Position);
    AddColumn("Referenz", 78, "Referenz1", 0, 0);
    AddColumn("Menge", 45, "Menge", 1, 0);
    AddColumn("Bezeichnung", 185, "Bezeichnung", 0, 0);
    AddColumn("Einzelpreis", 80, "Einzelpreis", 1, 1);
    AddColumn("Preis", 80, "Preis", 1, 1);
}

void CListeRechnungspositionen::LoadData(int idRechnung)
{
    SetTabelle(m_Position);
    // The invoice view passes 0 when no invoice is current; it goes into the query like other IDs.
    SetQuery(ArtikelListe::Rechnungspositionen(m_Position, idRechnung));
    CMyList::LoadData();
}
