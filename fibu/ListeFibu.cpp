/*
 * Binds each list to a record object and fills it from a query. Init binds the record and declares
 * the columns, whose field names have to match those of the query. LoadData binds the record
 * again, has FibuListe build the query and loads the result, so a list shows nothing until
 * LoadData has run. The booking entries and the payment orders can be sorted: a click changes
 * m_Order and calls LoadData, which puts the order text into the query. The destructors release
 * the result themselves.
 */
#include "fibu/ListeFibu.h"

#include "family/kvimmoass/records/FibuListen.h"

namespace
{
// Makes a click anywhere in a row select the whole row. A list without a window is passed over,
// because the style can only be set on an existing one.
void fullRowSelect(CListe& list)
{
    if (list.GetSafeHwnd())
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

// Gives the zero-based index of the clicked column, or -1 when there is no notification header.
int clickedColumn(NMHDR* hdr)
{
    return hdr ? reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem : -1;
}
} // namespace

// CListeBewirtungsbelege

CListeBewirtungsbelege::~CListeBewirtungsbelege()
{
    // Has to happen here, while the record members still exist: C++ destroys them before the base
    // class destructor runs. The same holds for the other lists below.
    ReleaseResult();
}

void CListeBewirtungsbelege::Init()
{
    SetTabelle(m_Bewirtungsbeleg);
    AddColumn("Tag", 80, "Tag", 0, 2);
    AddColumn("Anlass", 180, "Anlass", 0, 0);
    AddColumn("Betrag", 80, "Betrag", 1, 1);
    AddColumn("Personen", 80, "AnzahlPersonen", 2, 0);
    fullRowSelect(*this);
}

void CListeBewirtungsbelege::LoadData()
{
    SetTabelle(m_Bewirtungsbeleg);
    LoadQuery(FibuListe::Bewirtungsbelege(m_Bewirtungsbeleg, m_Personen));
}

// The rows of the persons are found through id, the receipt's ID. The answer is true in every
// case.
bool CListeBewirtungsbelege::WhenDeleteObject(UINT id)
{
    FibuListe::BewirtungsbelegPersonenLoeschen(m_Personen, id);
    return true;
}

// CListePersonenBewirtungsbeleg

CListePersonenBewirtungsbeleg::~CListePersonenBewirtungsbeleg()
{
    ReleaseResult();
}

void CListePersonenBewirtungsbeleg::Init()
{
    SetTabelle(m_Person);
    AddColumn("Personen", 200, "Personen", 0, 0);
    fullRowSelect(*this);
}

// The receipt's ID is not kept, so the caller passes it again for each reload. The query takes
// both the link records in m_Personen and the person records the list is bound to.
void CListePersonenBewirtungsbeleg::LoadData(int idBewirtungsbeleg)
{
    SetTabelle(m_Person);
    LoadQuery(FibuListe::PersonenBewirtungsbeleg(m_Personen, m_Person, idBewirtungsbeleg));
}

// CListeBuchungEingaben

BEGIN_MESSAGE_MAP(CListeBuchungEingaben, CListe)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnclick)
END_MESSAGE_MAP()

CListeBuchungEingaben::CListeBuchungEingaben()
    : m_Order("FIBU Letzte Sortierung Eingabeliste",
              {"Datum", "Periode", "Konto", "ktobez", "Gegenkonto", "gktobez", "Text", "Belegnr", "Betrag",
               "sh", "Auszug"},
              "ID", "ID")
{
}

CListeBuchungEingaben::~CListeBuchungEingaben()
{
    ReleaseResult();
}

// The first eleven columns stand in the same order as the constructor's field names, because a
// click hands m_Order only the column's index: index 3 has to be "ktobez" in both places. The last
// three columns, from Steuerschluessel on, have no name there. A column moved or inserted here
// must be moved there too.
void CListeBuchungEingaben::Init()
{
    SetTabelle(m_Buchungszeile);
    AddColumn("Datum", 60, "Datum", 0, 2);
    AddColumn("Periode", 60, "Periode", 0, 0);
    AddColumn("Konto", 60, "Konto", 0, 0);
    AddColumn("Kontobezeichnung", 150, "ktobez", 0, 0);
    AddColumn("Gegenkonto", 70, "Gegenkonto", 0, 0);
    AddColumn("Gegenkontobezeichnung", 150, "gktobez", 0, 0);
    AddColumn("Text", 300, "Text", 0, 0);
    AddColumn("Belegnr.", 120, "Belegnr", 0, 0);
    AddColumn("Betrag", 90, "Betrag", 1, 1);
    AddColumn("SH", 28, "sh", 0, 0);
    AddColumn("Auszug", 50, "Auszug", 0, 0);
    AddColumn("Steuerschluessel", 90, "Steuerschluessel", 0, 0);
    AddColumn("Eingabe", 70, "EingabeDatum", 0, 2);
    AddColumn("Zeit", 60, "EingabeZeit", 0, 3);
    fullRowSelect(*this);
}

void CListeBuchungEingaben::LoadData()
{
    SetTabelle(m_Buchungszeile);
    LoadQuery(FibuListe::BuchungEingaben(m_Buchungszeile, m_Konto, m_Order.Get()));
}

// Looks only for "DESC" in the current order, not for the column it sorts by. From "ID" the first
// call gives "ID DESC" and the next one "ID" again; coming from "Datum" it gives "ID DESC".
void CListeBuchungEingaben::SortByID()
{
    m_Order.SetAndStore(m_Order.Get().find("DESC") != std::string::npos ? "ID" : "ID DESC");
    LoadData();
}

// The new order is stored for the user before the reload, and LoadData then reads it from m_Order.
void CListeBuchungEingaben::OnColumnclick(NMHDR* hdr, LRESULT* result)
{
    m_Order.ClickAndStore(clickedColumn(hdr));
    LoadData();
    if (result)
        *result = 0;
}

// CListeDatenstamm

CListeDatenstamm::~CListeDatenstamm()
{
    ReleaseResult();
}

void CListeDatenstamm::Init()
{
    SetTabelle(m_Datenstamm);
    AddColumn("Datenstamm", 150, "DatabaseName", 0, 0);
    fullRowSelect(*this);
}

void CListeDatenstamm::LoadData()
{
    SetTabelle(m_Datenstamm);
    LoadQuery(FibuListe::Datenstaemme(m_Datenstamm));
}

// CListeVerwanteBuchungen

CListeVerwanteBuchungen::~CListeVerwanteBuchungen()
{
    ReleaseResult();
}

void CListeVerwanteBuchungen::Init()
{
    SetTabelle(m_Buchung);
    AddColumn("ID", 30, "ID", 0, 0);
    AddColumn("Datum", 68, "Datum", 0, 2);
    AddColumn("Konto", 60, "Konto", 0, 0);
    AddColumn("Kontobezeichnung", 100, "ktobez", 0, 0);
    AddColumn("Gegenkonto", 70, "Gegenkonto", 0, 0);
    AddColumn("Gegenkontobezeichnung", 125, "gktobez", 0, 0);
    AddColumn("Belegnr.", 60, "Belegnr", 0, 0);
    AddColumn("Text", 100, "Text", 0, 0);
    AddColumn("Soll", 100, "Soll", 1, 1, 2);
    AddColumn("Haben", 100, "Haben", 1, 1, 2);
    AddColumn("Auszug", 50, "Auszug", 0, 0);
    AddColumn("Periode", 50, "Periode", 0, 0);
    AddColumn("Steuerschluessel", 90, "Schluessel", 0, 0);
    fullRowSelect(*this);
}

// The centre of the range is not kept either: a reload needs idBuchung again.
void CListeVerwanteBuchungen::LoadData(int idBuchung)
{
    SetTabelle(m_Buchung);
    LoadQuery(FibuListe::VerwandteBuchungen(m_Buchung, m_Konto, idBuchung));
}

// CListeZahlungsauftrag

BEGIN_MESSAGE_MAP(CListeZahlungsauftrag, CListe)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnclick)
END_MESSAGE_MAP()

CListeZahlungsauftrag::CListeZahlungsauftrag()
    : m_Order({"Datum", "Suchbegriff", "Betrag", "Verwendung", "FremdBank", "EigenBank"}, "Datum", "Datum")
{
}

CListeZahlungsauftrag::~CListeZahlungsauftrag()
{
    ReleaseResult();
}

// The six columns match the six field names of the constructor index by index, as OnColumnclick
// passes on nothing but the index.
void CListeZahlungsauftrag::Init()
{
    SetTabelle(m_Zahlungsauftrag);
    AddColumn("Datum", 60, "Datum", 0, 2);
    AddColumn("Suchbegriff", 110, "Suchbegriff", 0, 0);
    AddColumn("Betrag", 100, "Betrag", 1, 1);
    AddColumn("Verwendungszweck", 200, "Verwendung", 0, 0);
    AddColumn("Fremdkonto/BLZ/Bank", 200, "FremdBank", 0, 0);
    AddColumn("Eigenkonto/BLZ/Bank", 200, "EigenBank", 0, 0);
    fullRowSelect(*this);
}

void CListeZahlungsauftrag::LoadData()
{
    SetTabelle(m_Zahlungsauftrag);
    LoadQuery(FibuListe::Zahlungsauftraege(m_Zahlungsauftrag, m_Bankverbindung, m_Adresse, m_Order.Get()));
}

// Click changes the order in memory, where the list of booking entries uses ClickAndStore to keep
// it for the user.
void CListeZahlungsauftrag::OnColumnclick(NMHDR* hdr, LRESULT* result)
{
    m_Order.Click(clickedColumn(hdr));
    LoadData();
    if (result)
        *result = 0;
}
