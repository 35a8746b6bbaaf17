/*
 * Shows the bookings of one account and works out its totals. LoadData remembers the account, sums
 * it and then queries the rows in the order held by m_Order, so a column click only has to change
 * that order and load the same account again. Both notification handlers do their own work first
 * and then hand the notification to the parent window.
 */
#include "fibu/ListeKonto.h"

#include "fibu/Kontoauszug.h"
#include "fibu/records/KontoBuchungen.h"

BEGIN_MESSAGE_MAP(CListeKonto, CListe)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnclick)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblclk)
END_MESSAGE_MAP()

CListeKonto::CListeKonto()
    : m_Order("FIBU Letzte Sortierung",
              {"Datum", "Periode", "Gegenkonto", "Bezeichnung", "Text", "Belegnr", "Soll", "Haben"}, "Datum",
              "Datum")
{
}

CListeKonto::~CListeKonto()
{
    ReleaseResult();
}

// The columns follow the constructor's field names index by index, since a click on a title passes
// only the column's index to m_Order.
void CListeKonto::Init()
{
    SetTabelle(m_Buchung);
    AddColumn("Datum", 60, "Datum", 0, 2);
    AddColumn("Periode", 50, "Periode", 0, 0);
    AddColumn("Gegenkonto", 80, "Gegenkonto", 0, 0);
    AddColumn("Bezeichnung", 163, "Bezeichnung", 0, 0);
    AddColumn("Text", 173, "Text", 0, 0);
    AddColumn("Belegnr.", 75, "Belegnr", 0, 0);
    AddColumn("Soll", 93, "Soll", 1, 1, 2);
    AddColumn("Haben", 94, "Haben", 1, 1, 2);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

// konto is taken by value, so OnColumnclick can pass m_strKonto itself.
void CListeKonto::LoadData(CString konto)
{
    SetTabelle(m_Buchung);
    m_strKonto = konto;
    // An empty result replaces the old rows before m_Buchung, to which the list is bound, is used
    // for the totals.
    CListe::LoadData(CErgebnis());
    const KontoSummen summen = KontoSollHaben(m_Buchung, konto.str());
    m_Soll = summen.soll;
    m_Haben = summen.haben;
    // Positive when the debits outweigh: 1200 debit and 450 credit give 750, the reverse gives
    // -750.
    m_Saldo = m_Soll.value - m_Haben.value;
    LoadQuery(KontoBuchungenAbfrage(konto.str(), m_Order.Get()));
}

bool CListeKonto::WhenDeleteObject(UINT id)
{
    return BuchungMitZeileLoeschen(m_Buchung, m_Buchungszeile, id);
}

void CListeKonto::OnColumnclick(NMHDR* hdr, LRESULT* result)
{
    m_Order.ClickAndStore(hdr ? reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem : -1);
    LoadData(m_strKonto);
    if (result)
        *result = 0;
    passToOwner(hdr);
}

void CListeKonto::OnDblclk(NMHDR* hdr, LRESULT* result)
{
    int item = hdr ? reinterpret_cast<NMLISTVIEW*>(hdr)->iItem : -1;
    // A double click below the last row carries the item -1, which becomes ID 0 and opens nothing.
    unsigned id = item >= 0 ? GetRowID(item) : 0;
    if (id && m_Buchung.Seek(int(id)) && m_Buchung.ID == id)
    {
        // The counter booking is asked of a copy, so that call does not work on the record the
        // list is bound to.
        CBuchung buchung(m_Buchung);
        CKontoauszug dlg(GetParent());
        dlg.SetKonto(m_Buchung.Gegenkonto);
        dlg.m_nSelectRow = buchung.GetGegenbuchung();
        dlg.DoModal();
    }
    if (result)
        *result = 0;
    passToOwner(hdr);
}

// A reflected notification is handled by the list itself, so the parent gets it through this
// direct call. Without a header or a parent nothing is sent.
void CListeKonto::passToOwner(NMHDR* hdr)
{
    if (CWnd* owner = hdr ? GetParent() : nullptr)
        owner->WindowProc(WM_NOTIFY, WPARAM(hdr->idFrom), reinterpret_cast<LPARAM>(hdr));
}
