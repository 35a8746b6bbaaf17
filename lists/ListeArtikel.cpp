/*
 * Fills the article lists, the invoices of an address and the positions of an invoice.
 * CListeArtikel serves several views: Init stores a mode and adds its columns, and LoadData picks
 * the statement by the same mode, so Init has to come first. The modes are split between two
 * LoadData overloads, one taking a reference prefix and one an ID; a mode that an overload does
 * not handle gets a null result. The quantity columns are not in the statement but worked out cell
 * by cell through GetMengeText.
 */
#include "lists/ListeArtikel.h"

#include "core/Escape.h"

namespace
{
// Goods-history types the statements look for: ordered, received, delivered order line.
constexpr int kBestellung = ALR_BESTELLUNG;
constexpr int kKreditor = ALR_KREDITOR;
} // namespace

// CListeArtikel

BEGIN_MESSAGE_MAP(CListeArtikel, CListe)
ON_NOTIFY_REFLECT(NM_RCLICK, OnRclick)
END_MESSAGE_MAP()

CListeArtikel::~CListeArtikel()
{
    ReleaseResult();
}

// Adds a column whose text comes from a callback instead of a result field. The lambda captures
// kind by value, so each column keeps its own quantity.
void CListeArtikel::addMengenColumn(const char* title, int kind)
{
    AddColumn(
        title, 55, [this, kind](CTabelle*, MYSQL_ROW row) { return GetMengeText(this, &row, kind); }, 2);
}

void CListeArtikel::Init(LA_TYPE mode)
{
    m_nMode = mode;
    switch (mode)
    {
    // Only the first three columns are fields of the article record; the rest are quantities
    // looked up by Referenz1.
    case LA_ARTIKEL:
        SetTabelle(m_Artikel);
        AddColumn("Referenz", 140, "Referenz1", 0, 0);
        AddColumn("Bezeichnung", 250, "Bezeichnung", 0, 0);
        AddColumn("Einzelpreis", 80, "Einzelpreis", 1, 1);
        addMengenColumn("Bestand", AM_BESTAND);
        addMengenColumn("Lager", AM_LAGER);
        addMengenColumn("Kollektion", AM_KOLLEKTION);
        addMengenColumn("Auswahl", AM_AUSWAHL);
        addMengenColumn("Auftrag", AM_AUFTRAG);
        addMengenColumn("Bestellt", AM_BESTELLT);
        addMengenColumn("Rückstand", AM_RUECKSTAND);
        addMengenColumn("Frei", AM_FREI);
        addMengenColumn("Reserviert", AM_RESERVIERT);
        break;
    case LA_BESTELLT:
        SetTabelle(m_Artikel);
        AddColumn("Referenz", 140, "Referenz1", 0, 0);
        AddColumn("Bezeichnung", 200, "Bezeichnung", 0, 0);
        AddColumn("Einkauspreis", 80, "EkFremd", 1, 1);
        AddColumn("Bestellt", 55, "Bestellt", 2, 6);
        break;
    // Puts the customer's search term in front, then falls through to share the remaining columns
    // with the list for a single address. The added column names match the aliases in the
    // statements of LoadData.
    case LA_AUFTRAEGE_OFFEN:
        SetTabelle(m_AuftragsPos);
        AddColumn("Suchbegriff", 110, "Suchbegriff", 0, 0);
        [[fallthrough]];
    case LA_AUFTRAG_OFFEN:
        SetTabelle(m_AuftragsPos);
        AddColumn("Auftrag", 60, "Auftragsnummer", 0, 6);
        AddColumn("vom", 70, "AuftragsDatum", 0, 2);
        AddColumn("Referenz", 140, "Referenz1", 0, 0);
        AddColumn("Bezeichnung", 200, "Bezeichnung", 0, 0);
        AddColumn("Offen", 50, "Offen", 2, 6);
        break;
    case LA_EIGENSCHAFTEN:
        SetTabelle(m_Eigenschaft);
        AddColumn("Text", 155, "Text", 0, 0);
        break;
    case LA_EIGENSCHAFTEN_AUSWAHL:
        SetTabelle(m_EigenschaftAuswahl);
        AddColumn("Text", 155, "Text", 0, 0);
        break;
    case LA_AUSWAHL:
        SetTabelle(m_Artikel);
        AddColumn("Artikel", 210, "Bezeichnung", 0, 0);
        AddColumn("ME", 38, "MengenEinheit", 2, 0);
        AddColumn("€", 68, "EvPreis", 1, 1);
        break;
    }
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeArtikel::LoadData(std::string prefix)
{
    // The prefix is the user's text: matched literally, quotes and wildcards included.
    const std::string like = EscapeLike(prefix);
    // Each statement writes %% after the prefix so that Format leaves a single % for LIKE: the
    // prefix "AB" gives LIKE 'AB%', and an empty prefix matches every reference.
    switch (m_nMode)
    {
    case LA_ARTIKEL:
        SetTabelle(m_Artikel);
        LoadQuery(Format("SELECT * FROM %s WHERE Referenz1 LIKE '%s%%' ORDER BY Referenz1",
                         m_Artikel.GetFullTableName(), like.c_str()));
        break;
    // Counts goods that have an order entry in the history but no receipt entry. The history is
    // joined twice, once per type; WGB.ID must be there and WGK.ID must be NULL. SUM(1) counts the
    // rows per reference: three pieces ordered with one entry each, one of them received, give
    // Bestellt 2.
    case LA_BESTELLT: {
        SetTabelle(m_Artikel);
        const char* geschichte = m_Ware.m_Geschichte.GetFullTableName();
        LoadQuery(
            Format("SELECT W.*, SUM(1) AS Bestellt FROM %s W LEFT JOIN %s WGB ON WGB.ALRType=%d AND "
                   "WGB.IDWare=W.ID LEFT JOIN %s WGK ON WGK.ALRType=%d AND WGK.IDWare=W.ID WHERE W.Referenz1 "
                   "LIKE '%s%%' AND WGB.ID AND WGK.ID IS NULL GROUP BY W.Referenz1 ORDER BY W.Referenz1",
                   m_Ware.GetFullTableName(), geschichte, kBestellung, geschichte, kKreditor, like.c_str()));
        break;
    }
    // Open order lines of the address in m_nIDAdr, which must be set before loading since it is no
    // parameter. Offen is the ordered quantity minus the pieces whose history points to this line:
    // 5 ordered with 2 such entries leaves 3. Pieces of the same reference without such an entry
    // join as NULL and count 0. The filter stands in HAVING because Offen exists only after
    // grouping; lines with nothing open drop out.
    case LA_AUFTRAG_OFFEN:
        SetTabelle(m_AuftragsPos);
        LoadQuery(
            Format("SELECT AP.*, A.Nummer AS Auftragsnummer, A.Datum AS AuftragsDatum, AP.Menge - "
                   "SUM(IF(WGAP.ID, 1, 0)) AS Offen FROM %s A LEFT JOIN %s AP ON AP.IDAuftrag=A.ID LEFT JOIN "
                   "%s W ON W.Referenz1=AP.Referenz1 LEFT JOIN %s WGAP ON WGAP.ALRType=%d AND "
                   "WGAP.IDParent=AP.ID AND WGAP.IDWare=W.ID WHERE A.IDAdr=%d AND AP.Referenz1 LIKE '%s%%' "
                   "GROUP BY AP.ID HAVING Offen!=0 ORDER BY AP.Referenz1",
                   m_Auftrag.GetFullTableName(), m_AuftragsPos.GetFullTableName(), m_Ware.GetFullTableName(),
                   m_Ware.m_Geschichte.GetFullTableName(), int(WG_AUFTRAGSPOSITION), m_nIDAdr, like.c_str()));
        break;
    // The same calculation over the orders of all addresses, with the customer's search term
    // added; m_nIDAdr plays no part here.
    case LA_AUFTRAEGE_OFFEN: {
        SetTabelle(m_AuftragsPos);
        // Needed only for its table name.
        CAdresse adressen;
        LoadQuery(Format(
            "SELECT AP.*, K.Suchbegriff, A.Nummer AS Auftragsnummer, A.Datum AS AuftragsDatum, AP.Menge "
            "- SUM(IF(WGAP.ID, 1, 0)) AS Offen FROM %s A LEFT JOIN %s K ON K.ID=A.IDAdr LEFT JOIN %s "
            "AP ON AP.IDAuftrag=A.ID LEFT JOIN %s W ON W.Referenz1=AP.Referenz1 LEFT JOIN %s WGAP ON "
            "WGAP.ALRType=%d AND WGAP.IDParent=AP.ID AND WGAP.IDWare=W.ID WHERE AP.Referenz1 LIKE "
            "'%s%%' GROUP BY A.ID, AP.ID HAVING Offen!=0 ORDER BY AP.Referenz1",
            m_Auftrag.GetFullTableName(), adressen.GetFullTableName(), m_AuftragsPos.GetFullTableName(),
            m_Ware.GetFullTableName(), m_Ware.m_Geschichte.GetFullTableName(), int(WG_AUFTRAGSPOSITION),
            like.c_str()));
        break;
    }
    default:
        CListe::LoadData(nullptr);
        break;
    }
}

// For the modes that need no prefix; id is the article whose properties are wanted.
void CListeArtikel::LoadData(UINT id)
{
    switch (m_nMode)
    {
    case LA_EIGENSCHAFTEN:
        SetTabelle(m_Eigenschaft);
        LoadQuery(Format("SELECT * FROM %s WHERE IDArtikel=%u ORDER BY Text",
                         m_Eigenschaft.GetFullTableName(), id));
        break;
    // Offers only the texts the article does not have yet. The test on E.IDArtikel belongs in the
    // ON clause: in WHERE it would drop the very rows without a match that are wanted. Grouping
    // shows a text once even if it is stored several times.
    case LA_EIGENSCHAFTEN_AUSWAHL:
        SetTabelle(m_EigenschaftAuswahl);
        LoadQuery(Format(
            "SELECT A.* FROM %s A LEFT JOIN %s E ON E.Text=A.Text AND E.IDArtikel=%u WHERE E.ID IS NULL "
            "GROUP BY A.Text ORDER BY A.Text",
            m_EigenschaftAuswahl.GetFullTableName(), m_Eigenschaft.GetFullTableName(), id));
        break;
    // Lists every article; id is not used.
    case LA_AUSWAHL:
        SetTabelle(m_Artikel);
        LoadQuery(Format("SELECT * FROM %s ORDER BY Bezeichnung", m_Artikel.GetFullTableName()));
        break;
    default:
        CListe::LoadData(nullptr);
        break;
    }
}

void CListeArtikel::OnRclick(NMHDR* hdr, LRESULT* result)
{
    CListe::OnRclick(hdr, result);
    if (result)
        *result = 0;
}

// Text of one quantity cell. A quantity of 0 gives an empty cell, as does a missing row or table
// or a list of another class.
std::string CListeArtikel::GetMengeText(CListe* list, MYSQL_ROW* row, int kind)
{
    auto* artikel = dynamic_cast<CListeArtikel*>(list);
    CTabelle* table = list ? list->GetTabelle() : nullptr;
    if (!artikel || !table || !row || !*row)
        return {};
    std::string referenz = table->GetField(*row, "Referenz1");
    // Must run before Get: m_Mengen is shared by all quantity columns and has to hold the figures
    // of this row's reference.
    artikel->m_Mengen.GetMengen(referenz.c_str());
    if (artikel->m_Mengen.Get(kind) == 0)
        return {};
    return artikel->m_Mengen.m_Mengen[kind].Str(false);
}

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
    // Highest invoice number first.
    SetQueryString("SELECT * FROM %s WHERE IDAdr=%d ORDER BY Rechnungsnummer DESC",
                   m_Rechnung.GetFullTableName(), idAdr);
    CMyList::LoadData();
}

// Deletes the positions belonging to the invoice, which would otherwise remain without one.
bool CListeRechnungen::WhenDeleteObject(UINT idRechnung)
{
    CRechnungsposition positionen;
    positionen.Delete(Format("IDRechnung=%u", idRechnung).c_str());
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
    // Preis is no stored field but calculated here for the last column: 3 pieces at 12.50 show
    // 37.50.
    SetQueryString("SELECT *, Menge * Einzelpreis AS Preis FROM %s WHERE IDRechnung=%d ORDER BY ID",
                   m_Position.GetFullTableName(), idRechnung);
    CMyList::LoadData();
}
