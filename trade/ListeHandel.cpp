/*
 * Fills the lists of documents, document positions, conversion items and stock items. In all but
 * the conversion list, SetType empties the list, rebuilds the columns and binds the matching
 * record, and SetExpand, where there is one, goes through it again. The list then stays empty
 * until LoadData runs the query for the current kind and returns the row count. The record is
 * bound again before each load, because the rows are read through it.
 */
#include "trade/ListeHandel.h"

#include "family/kvhandel/records/Warenbestand.h"

namespace
{
// The goods-history type that links an item to a document of the kind.
int linkType(int kind)
{
    // The two numberings coincide: kind 3 is linked by history type 3.
    return kind;
}

// The sub-type of the delivery-note kinds (-1 for the other kinds).
int deliverySubType(int kind)
{
    // Three kinds share one delivery-note record and are told apart by this value:
    // ALR_LIEFERSCHEIN gives 0, kind 5 gives 1 and kind 6 gives 2.
    switch (kind)
    {
    case ALR_LIEFERSCHEIN:
        return 0;
    case 5:
        return 1;
    case 6:
        return 2;
    default:
        return -1;
    }
}
} // namespace

// Documents.

CListeALR::~CListeALR()
{
    // Must happen here, in the derived destructor: the records the list is bound to are members
    // and are gone before the base destructor runs. The same holds for the other lists below.
    ReleaseResult();
}

void CListeALR::Init(int kind)
{
    SetType(kind);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

CALR& CListeALR::GetDokument()
{
    switch (m_nType)
    {
    case ALR_AUFTRAG:
        return m_Auftrag;
    case ALR_RECHNUNG:
        return m_Rechnung;
    case ALR_BESTELLUNG:
        return m_Bestellung;
    case ALR_KREDITOR:
        return m_Kreditor;
    case ALR_GUTSCHRIFT:
        return m_Gutschrift;
    // The delivery-note kinds end here; SetType keeps m_nType within 0 to 7, and the other kinds
    // have their own case.
    default:
        return m_Lieferschein;
    }
}

void CListeALR::SetType(int kind)
{
    // A kind out of range falls back to 0, so both -1 and 8 show orders.
    m_nType = kind >= 0 && kind <= 7 ? kind : 0;
    // The old rows belong to the previous kind's record and columns, so they go before either is
    // changed.
    CListe::LoadData(CErgebnis());
    DeleteAllColumns();
    SetTabelle(GetDokument());
    if (int sub = deliverySubType(m_nType); sub >= 0)
        m_Lieferschein.Type = sub;
    if (m_nType == ALR_KREDITOR)
    {
        AddColumn("Rechnung", 90, "Rechnungsnummer", 0, 0);
        AddColumn("Datum", 80, "Datum", 0, 2);
        AddColumn("Faktor", 80, "Waehrungsfaktor", 1, 1, 6);
    }
    else
    {
        AddColumn("Nummer", 70, "Nummer", 1, 6);
        AddColumn("Datum", 80, "Datum", 0, 2);
        if (m_nType == ALR_RECHNUNG || m_nType == ALR_GUTSCHRIFT)
            AddColumn(
                "MwSt", 50,
                [](CTabelle* t, MYSQL_ROW row) -> std::string {
                    return t->GetIntField(row, "KeineMwSt") ? "ohne" : "mit";
                },
                2);
    }
    AddColumn("Text", 250, "Obertext", 0, 0);
}

int CListeALR::LoadData(unsigned idAdr)
{
    CALR& doc = GetDokument();
    SetTabelle(doc);
    // The sub-type separates the delivery-note kinds in the query; the other kinds pass -1.
    CListe::LoadData(CErgebnis(
        idAdr ? doc.AdresseAbfrage(idAdr, deliverySubType(m_nType), m_nType == ALR_KREDITOR) : nullptr));
    return GetCount();
}

// Positions.

CListeALRPos::~CListeALRPos()
{
    ReleaseResult();
}

void CListeALRPos::Init(int kind)
{
    SetType(kind);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeALRPos::SetExpand(bool expand)
{
    m_bExpand = expand;
    // The setting changes the columns as well as the query, so they are rebuilt for the same kind.
    // The list is empty afterwards and has to be loaded again.
    SetType(m_nType);
}

void CListeALRPos::SetType(int kind)
{
    m_nType = kind >= 0 && kind <= 7 ? kind : 0;
    CListe::LoadData(CErgebnis());
    DeleteAllColumns();
    AddColumn("Referenz", 110, "Referenz1", 0, 0);
    AddColumn("Bezeichnung", 220, "Bezeichnung", 0, 0);
    // Only orders are read as order lines through m_Position; the positions of the other kinds are
    // stock items read through m_Ware.
    if (m_nType == ALR_AUFTRAG)
    {
        SetTabelle(m_Position);
        AddColumn("Menge", 60, "Menge", 1, 7);
        AddColumn("Geliefert", 60, "Geliefert", 1, 6);
    }
    else
    {
        SetTabelle(m_Ware);
        if (m_bExpand)
            AddColumn("Seriennummer", 110, "Seriennummer", 0, 0);
        else
            AddColumn("Menge", 60, "Menge", 1, 6);
        if (m_nType == ALR_BESTELLUNG)
            AddColumn("Offen", 50, "Offen", 2, 6);
    }
    AddColumn("Einzelpreis", 80, "Einzelpreis", 1, 1);
}

int CListeALRPos::LoadData(unsigned idDokument)
{
    if (idDokument && m_nType == ALR_AUFTRAG)
    {
        SetTabelle(m_Position);
        CListe::LoadData(CErgebnis(m_Position.GeliefertAbfrage(m_Ware.m_Geschichte, idDokument)));
    }
    else if (idDokument)
    {
        SetTabelle(m_Ware);
        // The query gets the same m_bExpand the columns were built for, so rows per item meet the
        // serial number column and rows per reference the quantity column.
        CListe::LoadData(CErgebnis(m_Ware.DokumentAbfrage(linkType(m_nType), idDokument, m_bExpand)));
    }
    else
        CListe::LoadData(CErgebnis());
    return GetCount();
}

// Conversions.

CListeUmbauPos::~CListeUmbauPos()
{
    ReleaseResult();
}

void CListeUmbauPos::Init(unsigned idKreditor, int kind)
{
    m_nIDKreditor = idKreditor;
    m_nType = kind;
    SetTabelle(m_Ware);
    DeleteAllColumns();
    AddColumn("Referenz", 110, "Referenz1", 0, 0);
    AddColumn("Bezeichnung", 220, "Bezeichnung", 0, 0);
    AddColumn("Seriennummer", 110, "Seriennummer", 0, 0);
    AddColumn("Eingang", 80, "WarenEingang", 0, 2);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

int CListeUmbauPos::LoadData(unsigned idKreditor)
{
    // Kept so that LoadData without an argument reloads the same conversion.
    m_nIDKreditor = idKreditor;
    SetTabelle(m_Ware);
    // Side 0 asks for the inputs and any other value for the outputs. Both sides have the same
    // columns, so after SetType a new load is enough.
    CListe::LoadData(CErgebnis(
        idKreditor ? m_Ware.UmbauAbfrage(m_nType ? int(WG_UMBAU_OUTPUT) : int(WG_UMBAU_INPUT), idKreditor)
                   : nullptr));
    return GetCount();
}

// Stock items.

namespace
{
bool isOpenPositions(int kind)
{
    // The upper limit matters: kind 11 lists stock items again, with their columns.
    return kind >= 7 && kind <= 10;
}
} // namespace

CListeWare::~CListeWare()
{
    ReleaseResult();
}

void CListeWare::Init(int kind)
{
    SetType(kind);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeWare::SetExpand(bool expand)
{
    m_bExpand = expand;
    SetType(m_nType);
}

void CListeWare::SetType(int kind)
{
    m_nType = kind >= 0 && kind <= 11 ? kind : 0;
    CListe::LoadData(CErgebnis());
    DeleteAllColumns();
    // Kind 7 alone reads order positions; kinds 8 to 10 share its columns, but their rows go
    // through m_Ware.
    SetTabelle(m_nType == 7 ? static_cast<CTabelle&>(m_Position) : m_Ware);
    if (isOpenPositions(m_nType))
    {
        AddColumn("Beleg", 60, "Beleg", 1, 6);
        AddColumn("Referenz", 110, "Referenz1", 0, 0);
        AddColumn("Bezeichnung", 220, "Bezeichnung", 0, 0);
        AddColumn("Offen", 50, "Offen", 2, 6);
        // Open positions have these four columns whatever m_bExpand says.
        return;
    }
    AddColumn("Referenz", 110, "Referenz1", 0, 0);
    AddColumn("Bezeichnung", 220, "Bezeichnung", 0, 0);
    if (m_bExpand)
    {
        AddColumn("Seriennummer", 110, "Seriennummer", 0, 0);
        AddColumn("Eingang", 80, "WarenEingang", 0, 2);
        AddColumn("EK", 70, "Einkaufspreis", 1, 1);
    }
    else
        AddColumn("Menge", 60, "Menge", 1, 6);
    AddColumn("Preis", 70, "Einzelpreis", 1, 1);
}

int CListeWare::LoadData(const std::string& referenz)
{
    return load(referenz, 0);
}

int CListeWare::LoadData(unsigned id)
{
    return load("", id);
}

// Both overloads meet here with the other filter left neutral, an empty reference or ID 0. Kinds
// that depend on a document need SetIDDokument before the load, as m_nIDDokument goes into the
// query.
int CListeWare::load(const std::string& referenz, unsigned id)
{
    // The choice of record must stay the same as in SetType.
    if (m_nType == 7)
        SetTabelle(m_Position);
    else
        SetTabelle(m_Ware);
    CListe::LoadData(
        CErgebnis(WarenlisteAbfrage(m_Ware, m_Position, m_nType, m_nIDDokument, referenz, id, m_bExpand)));
    return GetCount();
}
