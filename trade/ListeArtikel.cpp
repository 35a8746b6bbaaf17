/*
 * Fills one list with different records and columns, depending on the mode. Init comes first: it
 * stores the mode, binds the record and adds the columns. The two LoadData overloads then run the
 * query of that mode, one taking a reference prefix and the other an ID. The stock figures are not
 * read from row fields; each cell gets its figure from m_Mengen by the row's reference.
 */
#include "trade/ListeArtikel.h"

#include "family/kvhandel/records/ArtikelListen.h"

// CListeArtikel

BEGIN_MESSAGE_MAP(CListeArtikel, CListe)
ON_NOTIFY_REFLECT(NM_RCLICK, OnRclick)
END_MESSAGE_MAP()

CListeArtikel::~CListeArtikel()
{
    // The result is released while the record members still exist; they are destroyed before the
    // base class destructor runs.
    ReleaseResult();
}

void CListeArtikel::addMengenColumn(const char* title, int kind)
{
    // The column names no field but has a callback that works out its text. It captures this, so
    // it must not be used after the list is gone.
    AddColumn(
        title, 55, [this, kind](CTabelle*, MYSQL_ROW row) { return GetMengeText(this, &row, kind); }, 2);
}

void CListeArtikel::Init(LA_TYPE mode)
{
    m_nMode = mode;
    switch (mode)
    {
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
    case LA_AUFTRAEGE_OFFEN:
        // Lines of all addresses need an extra first column to tell them apart; everything after
        // it is shared with the mode for one address.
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
    // Init may run before the window exists; the style needs a real window and is skipped until
    // then.
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeArtikel::LoadData(std::string prefix)
{
    switch (m_nMode)
    {
    case LA_ARTIKEL:
        SetTabelle(m_Artikel);
        LoadQuery(ArtikelListe::NachReferenz(m_Artikel, prefix));
        break;
    case LA_BESTELLT:
        SetTabelle(m_Artikel);
        LoadQuery(ArtikelListe::Bestellt(m_Ware, prefix));
        break;
    case LA_AUFTRAG_OFFEN:
        SetTabelle(m_AuftragsPos);
        LoadQuery(ArtikelListe::AuftragOffen(m_Auftrag, m_AuftragsPos, m_Ware, m_nIDAdr, prefix));
        break;
    case LA_AUFTRAEGE_OFFEN:
        SetTabelle(m_AuftragsPos);
        LoadQuery(ArtikelListe::AuftraegeOffen(m_Auftrag, m_AuftragsPos, m_Ware, prefix));
        break;
    // The modes of the other overload get an empty result here, so no rows of an earlier query
    // stay behind.
    default:
        CListe::LoadData(CErgebnis());
        break;
    }
}

void CListeArtikel::LoadData(UINT id)
{
    switch (m_nMode)
    {
    case LA_EIGENSCHAFTEN:
        SetTabelle(m_Eigenschaft);
        LoadQuery(ArtikelListe::Eigenschaften(m_Eigenschaft, id));
        break;
    case LA_EIGENSCHAFTEN_AUSWAHL:
        SetTabelle(m_EigenschaftAuswahl);
        LoadQuery(ArtikelListe::EigenschaftenAuswahl(m_EigenschaftAuswahl, m_Eigenschaft, id));
        break;
    case LA_AUSWAHL:
        SetTabelle(m_Artikel);
        LoadQuery(ArtikelListe::Auswahl(m_Artikel));
        break;
    default:
        CListe::LoadData(CErgebnis());
        break;
    }
}

void CListeArtikel::OnRclick(NMHDR* hdr, LRESULT* result)
{
    CListe::OnRclick(hdr, result);
    // Zero lets the control go on with its default handling of the right click, whatever the base
    // class has set.
    if (result)
        *result = 0;
}

std::string CListeArtikel::GetMengeText(CListe* list, MYSQL_ROW* row, int kind)
{
    auto* artikel = dynamic_cast<CListeArtikel*>(list);
    CTabelle* table = list ? list->GetTabelle() : nullptr;
    // The function is static and takes a general list, so a list of another class, a missing table
    // or a missing row gives an empty text.
    if (!artikel || !table || !row || !*row)
        return {};
    std::string referenz = table->GetField(*row, "Referenz1");
    // m_Mengen is shared by all cells and has to be set to this row's reference before a figure is
    // read. In mode 0 that happens for nine columns per row.
    artikel->m_Mengen.GetMengen(referenz.c_str());
    if (artikel->m_Mengen.Get(kind) == 0)
        return {};
    // kind is used directly as an index, so it must be one of the AM_ values.
    return artikel->m_Mengen.m_Mengen[kind].Str(false);
}
